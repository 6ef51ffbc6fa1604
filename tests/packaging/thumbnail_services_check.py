#!/usr/bin/python3
"""thumbnail_services_check.py SERVICE STAGE WORK [HOST]: a desktop's thumbnail service asked as its
file manager asks it, for the installed tree STAGE (a DESTDIR install under /usr; / for the packages
installed on the system itself, where the check runs as whichever user starts it).

SERVICE is tumbler (XFCE's, over D-Bus on a private session bus), gnome (GNOME's thumbnail factory
through GObject introspection, run as a plain user so that its sandbox is the real one) or kde (KIO's
preview job through KDE's thumbnail worker and the plugin; HOST is the program that asks it as Dolphin
does). In a mount namespace of its own the stage's /usr lies on /usr/local, where every service looks
for what an installed package brings, so the services see the tree as installed, and nothing of the
machine changes. Each service gets the snowflake's thumbnail, also with a user's class registry that
names a removed build's server, and a hostile document (wide lines over 196,608 segments) ends within
the thumbnailer's time limit; afterwards no process of the check is left. Exits 77 (skipped) when the
service is not installed or a staged check is not run as root (the mount namespace needs it).
"""
import atexit
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

# The thumbnailer entry's --time-limit, and what a service may add to it (starting, reading the file).
TIME_LIMIT = 5
SLACK = 5
# The snowflake's size for each service (tumbler's "normal" flavour, GNOME's and KDE's large); the
# hostile document is asked at 256, where it draws for longer than the limit.
SIZE = {"tumbler": 128, "gnome": 256, "kde": 256}
HOSTILE_SIZE = 256
FLAVOUR = {128: "normal", 256: "large"}
HOSTILE = "[Main]\nLine Width=100000\nAntialiasing=0\nsteps=8\n"
SKIP = 77


def fail(message):
    print(f"thumbnail services check: {message}", file=sys.stderr)
    sys.exit(1)


def skip(message):
    print(f"thumbnail services check: {message}; skipped", file=sys.stderr)
    sys.exit(SKIP)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def environment(work):
    env = {
        "PATH": "/usr/local/bin:/usr/bin:/bin",
        "HOME": f"{work}/home",
        "XDG_CACHE_HOME": f"{work}/cache",
        "XDG_CONFIG_HOME": f"{work}/config",
        "XDG_DATA_HOME": f"{work}/data",
        "XDG_RUNTIME_DIR": f"{work}/runtime",
        "XDG_DATA_DIRS": "/usr/local/share:/usr/share",
        "LANG": "C.UTF-8",
        "G_MESSAGES_DEBUG": os.environ.get("G_MESSAGES_DEBUG", ""),
        # Marks every process of the check, for the look for what is left running.
        "TENDRIL_SERVICES_CHECK": work,
    }
    return env


def leftovers(work):
    """Processes that carry the check's mark in their environment, or name one of its documents."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        if int(pid) == os.getpid():
            continue
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                marks = work.encode() in f.read()
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                command = f.read()
        except OSError:
            continue
        if marks or f"{work}/docs/".encode() in command:
            found.append(pid + " " + command.replace(b"\0", b" ").decode(errors="replace"))
    return found


# The requests, each run inside the namespace as the user of the service; each returns the path of
# the thumbnail it got, or None.

def ask_tumbler(document, size):
    from gi.repository import Gio, GLib
    uri = Gio.File.new_for_path(document).get_uri()
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    thumbnailer = Gio.DBusProxy.new_sync(bus, Gio.DBusProxyFlags.NONE, None,
                                         "org.freedesktop.thumbnails.Thumbnailer1",
                                         "/org/freedesktop/thumbnails/Thumbnailer1",
                                         "org.freedesktop.thumbnails.Thumbnailer1")
    loop = GLib.MainLoop()
    said = []

    def on_signal(_proxy, _sender, name, parameters):
        said.append((name, parameters.unpack()))
        if name == "Finished":
            loop.quit()

    thumbnailer.connect("g-signal", on_signal)
    thumbnailer.call_sync("Queue", GLib.Variant("(asasssu)", ([uri], ["application/x-tendril"], FLAVOUR[size],
                                                               "default", 0)),
                          Gio.DBusCallFlags.NONE, -1, None)
    GLib.timeout_add_seconds(TIME_LIMIT + SLACK + 20, loop.quit)
    loop.run()
    print(f"tumbler said: {said}", file=sys.stderr)
    path = f"{os.environ['XDG_CACHE_HOME']}/thumbnails/{FLAVOUR[size]}/{hashlib.md5(uri.encode()).hexdigest()}.png"
    return path if os.path.exists(path) else None


def ask_gnome(document, size):
    import gi
    gi.require_version("GnomeDesktop", "4.0")
    from gi.repository import Gio, GLib, GnomeDesktop
    uri = Gio.File.new_for_path(document).get_uri()
    sizes = {128: GnomeDesktop.DesktopThumbnailSize.NORMAL, 256: GnomeDesktop.DesktopThumbnailSize.LARGE}
    factory = GnomeDesktop.DesktopThumbnailFactory.new(sizes[size])
    try:
        pixbuf = factory.generate_thumbnail(uri, "application/x-tendril", None)
    except GLib.Error as error:
        print(f"GNOME's factory said: {error.message}", file=sys.stderr)
        return None
    path = f"{os.environ['HOME']}/gnome-{os.path.basename(document)}.png"
    pixbuf.savev(path, "png", [], [])
    return path


def run_inside(service, work, document, size, host):
    """Asks the service for the document's thumbnail inside the namespace; (path or None, seconds)."""
    started = time.monotonic()
    if service == "kde":
        output = f"{work}/home/kde-{os.path.basename(document)}.png"
        got = subprocess.run([host, document, str(size), output]).returncode == 0
        return (output if got else None), time.monotonic() - started
    path = (ask_tumbler if service == "tumbler" else ask_gnome)(document, size)
    return path, time.monotonic() - started


def inner(service, work, host):
    """In the namespace, as the service's user: both documents, one line of results each."""
    results = []
    for name, size in (("snowflake.tdl", SIZE[service]), ("hostile.tdl", HOSTILE_SIZE)):
        path, seconds = run_inside(service, work, f"{work}/docs/{name}", size, host)
        results.append(f"{name} {path or '-'} {seconds:.2f}")
    with open(f"{work}/results", "w") as f:
        f.write("\n".join(results) + "\n")


def prepare(service, stage, work):
    shutil.rmtree(work, ignore_errors=True)
    for folder in ("home", "cache", "config", "data", "runtime", "docs"):
        os.makedirs(f"{work}/{folder}")
    os.chmod(f"{work}/runtime", 0o700)
    shutil.copy(f"{stage}/usr/share/tendril/examples/koch-snowflake.tdl", f"{work}/docs/snowflake.tdl")
    with open(f"{work}/docs/hostile.tdl", "w") as f:
        f.write(HOSTILE)
    # What a removed clone of the sources left in the user's class registry: passed over for the
    # installed server's registration.
    os.makedirs(f"{work}/data/tendril")
    with open(f"{work}/data/tendril/registry.reg", "w") as f:
        f.write("Windows Registry Editor Version 5.00\n\n"
                "[HKEY_CLASSES_ROOT\\CLSID\\{6D2F4B80-5E21-4B7A-8C3D-2F9A61E04D7B}\\InprocServer32]\n"
                f'@="{work}/removed-clone/build/lib/liborvimage.so"\n')


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == "--inner":
        inner(sys.argv[2], sys.argv[3], sys.argv[4] if len(sys.argv) > 4 else "")
        return
    service, stage, work = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    host = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else ""
    installed = stage == "/"
    if not installed and os.geteuid() != 0:
        skip("the mount namespace that shows the stage as installed needs root")
    needed = {"tumbler": ["/usr/lib/x86_64-linux-gnu/tumbler-1/tumblerd", "/usr/bin/dbus-run-session"],
              "gnome": ["/usr/lib/x86_64-linux-gnu/girepository-1.0/GnomeDesktop-4.0.typelib",
                        "/usr/bin/bwrap"],
              "kde": ["/usr/lib/x86_64-linux-gnu/qt5/plugins/kf5/kio/thumbnail.so", host or "/nonexistent"]}
    for path in needed[service]:
        if not os.path.exists(path):
            skip(f"{path} is not installed")
    check = os.path.abspath(__file__)
    plain_user = service == "gnome" and os.geteuid() == 0
    if plain_user and subprocess.run(["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--",
                                      "bwrap", "--ro-bind", "/", "/", "true"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        skip("a plain user may make no sandbox here (as in a chroot), so GNOME's factory cannot run its own")
    if plain_user:
        # The plain user may not reach the build folder (a checkout under a private home folder): its
        # documents, caches and this script go to a folder of its own under the system's temporary one.
        work = tempfile.mkdtemp(prefix="tendril-thumbnails-")
        shutil.copy(check, f"{work}.py")
        check = f"{work}.py"
    prepare(service, stage, work)
    env = environment(work)
    command = ["/usr/bin/python3", check, "--inner", service, work, host]
    if service == "tumbler":
        command = ["dbus-run-session", "--"] + command
    if service == "kde" and not installed:
        plugins = [folder for folder, _, files in os.walk(f"{stage}/usr") if "tendrilthumbnail.so" in files]
        if not plugins:
            fail("the stage holds no tendrilthumbnail.so")
        env["QT_PLUGIN_PATH"] = "/usr/local/" + os.path.relpath(plugins[0], f"{stage}/usr")
    if service == "kde":
        env["QT_QPA_PLATFORM"] = "offscreen"
    if plain_user:
        # A plain user, as people are: the factory then runs the thumbnailer in its real sandbox.
        subprocess.run(["chown", "-R", "nobody:nogroup", work, check], check=True)
        command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"] + command
    if not installed:
        script = 'mount --bind "$0" /usr/local && exec "$@"'
        command = ["unshare", "--mount", "--propagation", "private", "sh", "-c", script, f"{stage}/usr"] + command
    subprocess.run(command, env=env, check=False, timeout=300)
    if plain_user:
        atexit.register(shutil.rmtree, work, True)
        atexit.register(os.remove, check)

    left = leftovers(work)
    if left:
        fail(f"{service} left processes running: {left}")
    try:
        with open(f"{work}/results") as f:
            lines = [line.split() for line in f]
    except OSError:
        fail(f"{service}: the check inside the namespace wrote no results")
    (_, snowflake, _), (_, hostile, hostile_seconds) = lines
    if snowflake == "-":
        fail(f"{service} made no thumbnail of the snowflake")
    size = png_size(snowflake)
    if not size or max(size) != SIZE[service] or min(size) < 1:
        fail(f"{service}'s thumbnail of the snowflake is {size}, not fitted into {SIZE[service]}")
    if float(hostile_seconds) > TIME_LIMIT + SLACK:
        fail(f"{service} took {hostile_seconds} s over the hostile document, past {TIME_LIMIT} s and {SLACK} s")
    print(f"{service}: snowflake {size[0]} x {size[1]}, hostile document ended after {hostile_seconds} s "
          f"({'a thumbnail' if hostile != '-' else 'no thumbnail'}), nothing left running")


if __name__ == "__main__":
    main()
