// Meshes of a 3-D document's branches: the tubes around each branch, and the glTF, OBJ and STL files
// written of them, with their failures.
#include <gtest/gtest.h>

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "document/base64_text.h"
#include "document/branch_mesh.h"
#include "document/mesh_file.h"
#include "document/mesh_gltf.h"
#include "document/mesh_obj.h"
#include "document/mesh_stl.h"
#include "document/new_document_values.h"
#include "tests/common/limited_child.h"
#include "tests/common/test_env.h"
#include "tests/document/render/checkpoint_recorder.h"

namespace {

Vec3 Of(const Vec3f& v) {
    return {v.x, v.y, v.z};
}
double Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vec3& v) {
    return std::sqrt(Dot(v, v));
}

// The tolerance holds for each axis on its own, not for the distance between the points.
void ExpectNear(const Vec3& got, const Vec3& want, double tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// Returns a copy, because the mesh ends with this function. If no tube was made, the expectation
// fails and a default tube is returned, so the caller doesn't index an empty list.
CTube OneTube(const Vec3& from, const Vec3& to, double width) {
    CBranchMesh mesh;
    mesh.Branch(from, to, width);
    EXPECT_EQ(mesh.Tubes().size(), 1u);
    return mesh.Tubes().empty() ? CTube{} : mesh.Tubes()[0];
}

// The spine's axes are the world's turned by the least rotation from +y onto the branch: they are a
// right-handed frame, and the rotation's axis y x d stays where it is. The corners are the square of
// side 0.02 x width about each end, and every face is wound counter-clockwise about its outward normal.
TEST(BranchMesh, EachBranchIsTheScenesSquareTubeAroundIt) {
    struct Case {
        const char* what;
        Vec3 from, to;
        double width;
        Vec3 x, z;  // the spine's axes where they are known exactly; zero where not
    };
    // The known axes can be worked out by hand. For "along x" the least turn from +y to +x is a
    // quarter turn about z, which takes x to (0, -1, 0) and leaves z alone. The slanted branch
    // runs along (0.6, 0.64, 0.48), which has length 1.
    const Case cases[] = {
        {"up", {0, 0, 0}, {0, 1, 0}, 1.0, {1, 0, 0}, {0, 0, 1}},
        {"along x", {1, 2, 3}, {2, 2, 3}, 12.0, {0, -1, 0}, {0, 0, 1}},
        {"towards the viewer", {0, 0, 0}, {0, 0, 1}, 2.0, {1, 0, 0}, {0, -1, 0}},
        {"straight down: the half turn about x", {0, 5, 0}, {0, 4, 0}, 1.0, {1, 0, 0}, {0, 0, -1}},
        {"nearly down", {0, 0, 0}, {1e-9, -1, 2e-9}, 3.0, {}, {}},
        {"slanted", {-1, 0, 2}, {-0.4, 0.64, 2.48}, 0.5, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CTube tube = OneTube(c.from, c.to, c.width);
        const Vec3 x = Of(tube.x), along = Of(tube.along), z = Of(tube.z);
        const Vec3 d = (1.0 / Length(c.to - c.from)) * (c.to - c.from);
        ExpectNear(along, d, 1e-7);
        // With both lengths checked below, this cross product also shows that the axes are
        // perpendicular and not mirrored.
        ExpectNear(Cross(x, along), z, 1e-6);
        EXPECT_NEAR(Length(x), 1.0, 1e-6);
        EXPECT_NEAR(Length(z), 1.0, 1e-6);
        const Vec3 k{d.z, 0.0, -d.x};  // y x d, which the least rotation keeps
        // The sum is k turned by the rotation whose columns are the three axes. A frame that was
        // right-handed but rolled about the branch would pass the checks above and fail here. For
        // straight up and straight down k is zero and this says nothing, so those cases give their
        // axes exactly.
        ExpectNear(k.x * x + k.y * along + k.z * z, k, 1e-6);
        if (Length(c.x) > 0) {
            ExpectNear(x, c.x, 1e-7);
            ExpectNear(z, c.z, 1e-7);
        }
        // Half the side: a width of 12 gives 0.12, so a square of side 0.24.
        const double half = 0.01 * c.width;
        // The signs go round the square, so neighbouring entries share an edge. Corners 0 to 3 lie
        // at the start of the branch, and corner k4 + 4 is the same corner at its end.
        const double signs[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
        for (int k4 = 0; k4 < 4; ++k4) {
            const Vec3 offset = signs[k4][0] * half * x + signs[k4][1] * half * z;
            ExpectNear(Of(tube.corners[k4]), c.from + offset, 1e-6);
            ExpectNear(Of(tube.corners[k4 + 4]), c.to + offset, 1e-6);
        }
        const Vec3 middle = 0.5 * (c.from + c.to);
        for (const CTubeFace& face : kTubeFaces) {
            const Vec3 n = Of(FaceNormal(tube, face));
            const Vec3 a = Of(tube.corners[face.corners[0]]), b = Of(tube.corners[face.corners[1]]),
                       e = Of(tube.corners[face.corners[2]]), f = Of(tube.corners[face.corners[3]]);
            // The face is split along the diagonal from a to e into the triangles a b e and a e f.
            // Each must turn counter-clockwise seen from the tip of the normal.
            EXPECT_GT(Dot(Cross(b - a, e - a), n), 0.0);
            EXPECT_GT(Dot(Cross(e - a, f - a), n), 0.0);
            // A face whose winding and normal both pointed inwards would pass the two checks
            // above, so the normal is also compared with the way from the tube's middle to the
            // face's centre.
            EXPECT_GT(Dot(0.25 * (a + b + e + f) - middle, n), 0.0);  // outward
        }
    }
}

TEST(BranchMesh, NegativeWidthsGiveTheSameTubeAndEmptyOnesNone) {
    const CTube positive = OneTube({0, 0, 0}, {0.6, 0.8, 0}, 4.0);
    const CTube negative = OneTube({0, 0, 0}, {0.6, 0.8, 0}, -4.0);
    // The comparison is byte for byte, so the order of the corners counts too. If the sign were
    // kept, corner 0 would land where corner 2 belongs.
    EXPECT_EQ(std::memcmp(&positive, &negative, sizeof positive), 0);

    CBranchMesh mesh;
    mesh.Branch({0, 0, 0}, {1, 0, 0}, 0.0);
    mesh.Branch({0, 0, 0}, {0, 0, 0}, 1.0);
    EXPECT_TRUE(mesh.Tubes().empty());
    // The box of an empty mesh is inside out, with its minimum above its maximum, so it can't be
    // taken for a point at the origin.
    EXPECT_GT(mesh.Bounds().min.x, mesh.Bounds().max.x);
    mesh.Branch({0, 0, 0}, {0, 1, 0}, 1.0);
    mesh.Branch({0, 1, 0}, {0, 1, -1}, 2.0);
    EXPECT_EQ(mesh.Tubes().size(), 2u);
    // The first tube reaches 0.01 to each side in x and z, with y from 0 to 1. The second has half
    // side 0.02 and runs along -z at y = 1, so it covers y from 0.98 to 1.02 and z from -1 to 0.
    // The box is the union of both.
    ExpectNear(Of(mesh.Bounds().min), {-0.02, 0, -1}, 1e-7);
    ExpectNear(Of(mesh.Bounds().max), {0.02, 1.02, 0.01}, 1e-7);
}

// Two branches, one at a bend, on their own: the smallest scene with everything a file holds.
CBranchMesh TwoBranches() {
    CBranchMesh mesh;
    mesh.Branch({0, 0, 0}, {0, 1, 0}, 1.0);
    // This branch also has length 1 and leans 60 degrees from +y towards -z, so its turn is about
    // the x axis.
    mesh.Branch({0, 1, 0}, {0, 1.5, -0.866025}, 0.5);
    return mesh;
}

// Copies the bytes because `at` need not be aligned for a 32-bit read. They are taken in the
// machine's own order, which matches the little-endian files on a little-endian machine.
std::uint32_t Word(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// The JSON's destructor may allocate (it frees deep values without recursion), so the check sees an
// exception leave Glb's implicit noexcept members; a test ends on an allocation failure anyway.
struct Glb {  // NOLINT(bugprone-exception-escape)
    nlohmann::json json;
    std::string bin;
};

// The JSON and the buffer of a binary glTF file, after checking its framing.
Glb ReadGlb(const std::string& bytes) {
    Glb glb;
    EXPECT_EQ(bytes.substr(0, 4), "glTF");
    EXPECT_EQ(Word(bytes, 4), 2u);
    EXPECT_EQ(Word(bytes, 8), bytes.size());
    // The file header takes 12 bytes. The first chunk then has its length at 12, its type at 16
    // and its data from 20; a length divisible by 4 keeps the next chunk aligned.
    const std::uint32_t jsonLength = Word(bytes, 12);
    EXPECT_EQ(jsonLength % 4, 0u);
    EXPECT_EQ(bytes.substr(16, 4), "JSON");
    glb.json = nlohmann::json::parse(bytes.substr(20, jsonLength));
    const std::size_t bin = 20 + jsonLength;
    // A file that ends after the JSON chunk is accepted, and `bin` stays empty.
    if (bin < bytes.size()) {
        // The length is given because a string made from the literal alone would stop at the zero
        // byte.
        EXPECT_EQ(bytes.substr(bin + 4, 4), std::string("BIN\0", 4));
        glb.bin = bytes.substr(bin + 8, Word(bytes, bin));
        EXPECT_EQ(bin + 8 + glb.bin.size(), bytes.size());
    }
    return glb;
}

TEST(MeshFiles, GltfHoldsTheTubesTheViewpointAndTheLinearColour) {
    const CBranchMesh mesh = TwoBranches();
    const CMeshScene scene{mesh, {0.25, 0.75, 3.0}, RGB(128, 0, 255)};
    const Glb glb = ReadGlb(EncodeGltf(scene, GltfContainer::Binary)->Joined());
    const nlohmann::json& j = glb.json;
    EXPECT_EQ(j["asset"]["version"], "2.0");
    EXPECT_EQ(j["nodes"][0]["translation"], nlohmann::json::array({0.25, 0.75, 3.0}));
    const nlohmann::json& lens = j["cameras"][0]["perspective"];
    EXPECT_DOUBLE_EQ(lens["yfov"].get<double>(), std::acos(-1.0) / 4);
    // The far plane must lie beyond twice the distance from the viewpoint to the tip of the second
    // branch, which is about 3.95, so beyond about 7.9.
    EXPECT_GT(lens["zfar"].get<double>(), 2 * Length(Vec3{0.25, 0.75, 3.0} - Vec3{0, 1.5, -0.866025}));
    const nlohmann::json colour = j["materials"][0]["pbrMetallicRoughness"]["baseColorFactor"];
    EXPECT_NEAR(colour[0].get<double>(), 0.2158605, 1e-6);  // sRGB 128 in linear light
    EXPECT_EQ(colour[1], 0.0);
    EXPECT_EQ(colour[2], 1.0);
    // Two tubes of six faces have 2 x 6 x 4 = 48 vertices: corners are not shared between faces,
    // since each face needs its own normal there. Two triangles a face make 2 x 6 x 2 x 3 = 72
    // indices.
    EXPECT_EQ(j["accessors"][0]["count"], 48);
    EXPECT_EQ(j["accessors"][2]["count"], 72);
    // Compared exactly: the float bound must survive being written as decimal text and read back.
    EXPECT_EQ(j["accessors"][0]["min"][2].get<double>(), static_cast<double>(mesh.Bounds().min.z));
    EXPECT_EQ(j["buffers"][0]["byteLength"], glb.bin.size());
    // The first vertex: the up tube's first side face begins at its first corner.
    float first[6];
    std::memcpy(first, glb.bin.data(), 12);
    // All 48 positions of 12 bytes come first, so the normals start at byte 576.
    std::memcpy(first + 3, glb.bin.data() + 48 * 12, 12);
    ExpectNear({first[0], first[1], first[2]}, {0.01, 0, 0.01}, 1e-7);
    ExpectNear({first[3], first[4], first[5]}, {1, 0, 0}, 1e-7);

    // The text form: the same description, with the same buffer as a data address.
    nlohmann::json text = nlohmann::json::parse(EncodeGltf(scene, GltfContainer::Text)->Joined());
    const std::string uri = text["buffers"][0]["uri"];
    const std::string prefix = "data:application/octet-stream;base64,";
    ASSERT_EQ(uri.substr(0, prefix.size()), prefix);
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(uri.substr(prefix.size()))).toStdString(),
              glb.bin);
    // The address is the one difference allowed between the two descriptions, so it is removed
    // before they are compared whole.
    text["buffers"][0].erase("uri");
    EXPECT_EQ(text, j);
}

// The embedded buffer's text is the base64 Qt makes of the same bytes, at every length about the
// encoder's steps of three and six bytes.
TEST(MeshFiles, TheEmbeddedBufferIsBase64) {
    std::string bytes;
    for (int n = 0; n <= 20; ++n) {
        // Filling with '?', which base64 never uses, makes a length that is too long show up as
        // leftover characters.
        std::string text(Base64Length(bytes.size()), '?');
        EncodeBase64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), text.data());
        EXPECT_EQ(text, QByteArray::fromStdString(bytes).toBase64().toStdString()) << n;
        // The byte is added after the check, so pass n encodes n bytes, starting with none. The
        // values wrap at 256 (201, 238, 19, ...), so bytes above 127 are covered as well.
        bytes += static_cast<char>(n * 37 + 201);
    }
}

TEST(MeshFiles, AGltfWithoutBranchesHasTheCameraAlone) {
    const CBranchMesh mesh;
    const CMeshScene scene{mesh, {0, 0, 0}, 0};
    const Glb glb = ReadGlb(EncodeGltf(scene, GltfContainer::Binary)->Joined());
    EXPECT_EQ(glb.bin, "");
    EXPECT_EQ(glb.json["nodes"].size(), 1u);
    EXPECT_EQ(glb.json["scenes"][0]["nodes"], nlohmann::json::array({0}));
    // glTF allows no empty arrays, so these lists have to be left out altogether, not written
    // empty.
    for (const char* absent : {"meshes", "accessors", "bufferViews", "buffers", "materials"})
        EXPECT_FALSE(glb.json.contains(absent)) << absent;
    // The planes must stay in order even though there is no branch to measure a distance to.
    EXPECT_GT(glb.json["cameras"][0]["perspective"]["zfar"], glb.json["cameras"][0]["perspective"]["znear"]);
}

TEST(MeshFiles, StlHasTwelveOutwardTrianglesATube) {
    const CBranchMesh mesh = TwoBranches();
    const std::string stl = EncodeStl({mesh, {}, 0})->Joined();
    // Binary STL has an 80-byte header, a 4-byte count and 50 bytes a triangle: the normal and
    // three corners at 12 bytes each, then two attribute bytes. Here that is 84 + 24 x 50 = 1284.
    ASSERT_EQ(stl.size(), 84u + 24 * 50);
    EXPECT_NE(stl.substr(0, 5), "solid");  // which would make it read as text
    EXPECT_EQ(Word(stl, 80), 24u);
    for (std::size_t t = 0; t < 24; ++t) {
        float v[12];
        // Records are 50 bytes apart, so the floats are not always aligned and are copied out.
        std::memcpy(v, stl.data() + 84 + t * 50, sizeof v);
        const Vec3 n{v[0], v[1], v[2]}, a{v[3], v[4], v[5]}, b{v[6], v[7], v[8]}, c{v[9], v[10], v[11]};
        EXPECT_NEAR(Length(n), 1.0, 1e-6) << t;
        EXPECT_GT(Dot(Cross(b - a, c - a), n), 0.0) << t;
        EXPECT_EQ(stl.substr(84 + t * 50 + 48, 2), std::string(2, '\0')) << t;
    }
}

TEST(MeshFiles, ObjNamesItsMaterialFileWhichHoldsTheScenesColour) {
    const CBranchMesh mesh = TwoBranches();
    const CMeshScene scene{mesh, {}, RGB(128, 0, 0)};
    const std::string obj = EncodeObj(scene, "tree.mtl")->Joined();
    // Counts the lines that begin with `start`, anchored by the line break before them; the very
    // first line is therefore not counted. The space in "v " keeps "vn " lines out.
    const auto lines = [&](const std::string& start) {
        std::size_t n = 0;
        for (std::size_t at = 0; (at = obj.find("\n" + start, at)) != std::string::npos; ++at) ++n;
        return n;
    };
    EXPECT_NE(obj.find("\nmtllib tree.mtl\n"), std::string::npos);
    // Unlike in glTF, faces share their corners here: 2 x 8 positions, 2 x 6 normals and 2 x 6 x 2
    // triangles.
    EXPECT_EQ(lines("v "), 16u);
    EXPECT_EQ(lines("vn "), 12u);
    EXPECT_EQ(lines("f "), 24u);
    EXPECT_NE(obj.find("\nv 0.01 0 0.01\n"), std::string::npos);
    // The second tube's faces point at its own corners and normals.
    EXPECT_EQ(obj.substr(obj.size() - 46), "f 13//12 14//12 15//12\nf 13//12 15//12 16//12\n");

    // Numbers have six decimals at most, without trailing zeros; huge ones are written as floats.
    CBranchMesh numbers;
    // Width 50 gives half side 0.5, hence x of -2 and -3.
    numbers.Branch({-2.5, 0, 0}, {-2.5, 1, 0}, 50.0);
    // At 3e12 neighbouring floats are hundreds of thousands apart, so the 0.01 to each side
    // vanishes in z but stays visible in x.
    numbers.Branch({0, 0, 3e12}, {0, 1, 3e12}, 1.0);
    const std::string text = EncodeObj({numbers, {}, 0}, "n.mtl")->Joined();
    for (const char* line : {"\nv -2 0 0.5\n", "\nv -3 1 -0.5\n", "\nv 0.01 0 3e+12\n", "\nvn 0 0 -1\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    const std::string material = EncodeMaterial(scene);
    EXPECT_NE(material.find("\nnewmtl Branch\n"), std::string::npos);
    EXPECT_NE(material.find("\nKd 0.501961 0 0\n"), std::string::npos);  // the scene's diffuseColor
    // The ambient colour is a fifth of the diffuse one: 0.2 x 128 / 255 = 0.100392.
    EXPECT_NE(material.find("\nKa 0.100392 0 0\n"), std::string::npos);

    // Spaces and line breaks in the file's own name become underscores, because the name stands on
    // an `mtllib` line, where a break would start a new statement. Folders keep theirs, and a dot
    // in a folder's name is not taken for an extension.
    const struct {
        const char* obj;
        const char* material;
    } names[] = {
        {"/a/tree.obj", "/a/tree.mtl"},
        {"tree.OBJ", "tree.mtl"},
        {"/my trees/tall tree.obj", "/my trees/tall_tree.mtl"},
        {"/a/x\nmtllib y.obj", "/a/x_mtllib_y.mtl"},
        {"/a/b.c/tree", "/a/b.c/tree.mtl"},
    };
    for (const auto& name : names) EXPECT_EQ(MaterialFileName(name.obj), name.material) << name.obj;
}

// One step rewrites F as F[>F]<F, which draws three branches; the STL size expected below depends
// on that number. The bend deviation must not be 0, or the build fails.
CPictureSettings BentTree() {
    CPictureSettings s = NewDocumentValues();
    s.m_bVrml = 1;
    s.m_nSteps = 1;
    s.m_strAxiom = "F";
    s.m_strNewF = "F[>F]<F";
    s.m_nBendMul = 1;
    s.m_nBendDev = 4;
    return s;
}

TEST(MeshFiles, EveryFormatIsWrittenInOnePieceAfterTheScenesTwoPhases) {
    const std::string folder = testenv::MakeTempDir("mesh");
    // A size of 0 means that it isn't checked. For STL it follows from the three branches: 84 + 3
    // x 12 x 50 = 1884.
    const struct {
        const char* name;
        MeshFormat format;
        std::size_t size;
    } files[] = {
        {"tree.glb", MeshFormat::Glb, 0},
        {"tree.gltf", MeshFormat::Gltf, 0},
        {"tree.obj", MeshFormat::Obj, 0},
        {"tree.stl", MeshFormat::Stl, 84 + 3 * 12 * 50},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(MeshFormatOfPath(folder + "/" + file.name), file.format);
        CCheckpointRecorder task;
        std::string error;
        EXPECT_EQ(WriteMeshFile(BentTree(), folder + "/" + file.name, file.format, task, error),
                  MeshExport::Written);
        EXPECT_EQ(error, "");
        // The recorder adds an entry for each negative count it receives, so a phase opened for
        // the writing would show up here as a third.
        EXPECT_EQ(task.phases.size(), 2u);
        if (file.size != 0) {
            EXPECT_EQ(testenv::ReadFile(folder + "/" + file.name).size(), file.size);
        }
    }
    // Listing the whole folder shows both that the OBJ brought its material file along and that no
    // temporary file stayed behind.
    EXPECT_EQ(testenv::NamesIn(folder),
              (std::vector<std::string>{"tree.glb", "tree.gltf", "tree.mtl", "tree.obj", "tree.stl"}));
    EXPECT_EQ(MeshFormatOfPath("tree.GLB"), MeshFormat::Glb);
    EXPECT_EQ(MeshFormatOfPath("tree.wrl"), std::nullopt);
    // A name that is nothing but ".glb" counts as having no extension.
    EXPECT_EQ(MeshFormatOfPath(".glb"), std::nullopt);
}

TEST(MeshFiles, AFailedBuildOrWriteKeepsTheOlderFile) {
    const std::string folder = testenv::MakeTempDir("mesh-fail");
    ASSERT_TRUE(testenv::WriteFile(folder + "/old.glb", "older mesh"));
    const auto write = [&](const CPictureSettings& s, const std::string& path, std::string& error) {
        CCheckpointRecorder task;
        // The fallback lets a path whose ending names no format still reach the write, which is
        // the step meant to fail.
        return WriteMeshFile(s, path, MeshFormatOfPath(path).value_or(MeshFormat::Glb), task, error);
    };
    CPictureSettings invalid = BentTree();
    // The bracket closes a branch that was never opened.
    invalid.m_strAxiom = "F]";
    CPictureSettings noBend = BentTree();
    noBend.m_nBendDev = 0;
    for (const CPictureSettings& s : {invalid, noBend}) {
        std::string error;
        EXPECT_EQ(write(s, folder + "/old.glb", error), MeshExport::BuildFailed);
    }
    ASSERT_TRUE(testenv::WriteFile(folder + "/old.obj", "older obj"));
    // A folder stands where the material file should go. The OBJ itself could be written, so it
    // must not replace the older one before its material is in place.
    ASSERT_TRUE(std::filesystem::create_directory(folder + "/old.mtl"));  // the material can't be written
    for (const std::string& path : {folder + "/no/such/folder/x.glb", folder + "/old.obj", folder}) {
        std::string error;
        EXPECT_EQ(write(BentTree(), path, error), MeshExport::WriteFailed) << path;
        EXPECT_EQ(error.substr(0, 12), "can't write ") << path;
    }
    // A disk that fills up part way.
    const testenv::ChildEnd child = testenv::RunWithFileLimit(
        [&] {
            std::string error;
            return write(BentTree(), folder + "/old.glb", error) == MeshExport::WriteFailed;
        },
        100, testenv::AtTheLimit::WriteFails);
    EXPECT_EQ(child.status, 0);
    // Checked once after all the failures: the older contents are intact, and the listing shows no
    // half-written file left by any of them.
    EXPECT_EQ(testenv::ReadFile(folder + "/old.glb"), "older mesh");
    EXPECT_EQ(testenv::ReadFile(folder + "/old.obj"), "older obj");
    EXPECT_EQ(testenv::NamesIn(folder), (std::vector<std::string>{"old.glb", "old.mtl", "old.obj"}));
}

}  // namespace
