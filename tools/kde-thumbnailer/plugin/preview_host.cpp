// kde_preview_host FILE SIZE OUTPUT.png: asks KDE's preview machinery for FILE's preview of at most
// SIZE x SIZE, as Dolphin does (KIO's preview job, the "thumbnail" worker, the plugins of the file's
// MIME type), and saves it. Exit status 0 with a preview, 1 without one, 2 for bad arguments.
#include <KFileItem>
#include <KIO/PreviewJob>
#include <QGuiApplication>
#include <QPixmap>
#include <QUrl>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 4) {
        std::fputs("usage: kde_preview_host FILE SIZE OUTPUT.png\n", stderr);
        return 2;
    }
    const int size = QString::fromLocal8Bit(argv[2]).toInt();
    const KFileItemList items{KFileItem(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])))};
    const QStringList plugins = KIO::PreviewJob::availablePlugins();
    KIO::PreviewJob* job = KIO::filePreview(items, QSize(size, size), &plugins);
    job->setIgnoreMaximumSize(true);
    bool saved = false;
    QObject::connect(job, &KIO::PreviewJob::gotPreview, [&](const KFileItem&, const QPixmap& preview) {
        saved = preview.save(QString::fromLocal8Bit(argv[3]), "PNG");
    });
    QObject::connect(job, &KIO::PreviewJob::failed, [](const KFileItem& item) {
        std::fprintf(stderr, "kde_preview_host: no preview of %s (%s)\n", qPrintable(item.localPath()),
                     qPrintable(item.mimetype()));
    });
    job->exec();
    return saved ? 0 : 1;
}
