#include "document/mesh_gltf.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "document/base64_text.h"
#include "document/little_endian.h"
#include "document/scene_viewpoint.h"

namespace {

using Json = nlohmann::ordered_json;

// The numbers glTF gives its kinds of data and of buffer views.
constexpr int kFloat = 5126;
constexpr int kUnsignedInt = 5125;
constexpr int kVertexData = 34962;
constexpr int kIndexData = 34963;
constexpr int kTriangles = 4;

constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kGlbVersion = 2;
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr std::uint32_t kBinChunk = 0x004E4942;   // "BIN\0"

// Where the buffer's three parts lie: the positions, then the normals, then the indices.
struct BufferLayout {
    explicit BufferLayout(std::size_t tubes)
        : vertices(tubes * kTubeFaceVertices),
          indices(tubes * kTubeTriangles * 3),
          attributeBytes(vertices * 3 * sizeof(float)),
          indexBytes(indices * sizeof(std::uint32_t)),
          total(2 * attributeBytes + indexBytes) {}
    std::size_t vertices;
    std::size_t indices;
    std::size_t attributeBytes;  // of the positions, and of the normals
    std::size_t indexBytes;
    std::size_t total;
};

// The corners of every face apart, each with its face's normal, and two triangles a face.
CLargeBlock FillBuffer(const CBranchMesh& mesh, const BufferLayout& layout) {
    CLargeBlock bytes = AllocateLargeBlock(layout.total);
    if (!bytes)
        return bytes;
    unsigned char* positions = bytes.get();
    unsigned char* normals = positions + layout.attributeBytes;
    unsigned char* indices = normals + layout.attributeBytes;
    std::uint32_t base = 0;
    for (const CTube& tube : mesh.Tubes()) {
        float tubePositions[kTubeFaceVertices * 3];
        float tubeNormals[kTubeFaceVertices * 3];
        std::uint32_t tubeIndices[kTubeTriangles * 3];
        float* p = tubePositions;
        float* n = tubeNormals;
        std::uint32_t* i = tubeIndices;
        for (const CTubeFace& face : kTubeFaces) {
            const Vec3f normal = FaceNormal(tube, face);
            for (const std::uint8_t corner : face.corners) {
                const Vec3f& c = tube.corners[corner];
                *p++ = c.x;
                *p++ = c.y;
                *p++ = c.z;
                *n++ = normal.x;
                *n++ = normal.y;
                *n++ = normal.z;
            }
            const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::memcpy(i, quad, sizeof quad);
            i += 6;
            base += 4;
        }
        positions = StoreFloats(positions, tubePositions, std::size(tubePositions));
        normals = StoreFloats(normals, tubeNormals, std::size(tubeNormals));
        std::memcpy(indices, tubeIndices, sizeof tubeIndices);
        indices += sizeof tubeIndices;
    }
    return bytes;
}

// An sRGB byte as the linear value glTF takes.
double LinearOf(BYTE value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Json Triple(const Vec3f& v) {
    return Json::array({static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)});
}

Json BufferView(std::size_t offset, std::size_t length, int target) {
    return {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}, {"target", target}};
}

// How far the camera sees: twice the distance from it to the farthest corner of the mesh's box, so
// that the whole mesh stays inside however a viewer turns the camera where it stands. A scene
// without a far plane, as the VRML viewpoint has none, is not read by every glTF reader.
double FarDistance(const Vec3& eye, const Box3f& box) {
    double farthest = 0.0;
    if (box.min.x <= box.max.x) {
        const auto far = [](double eye, float lo, float hi) {
            return std::fmax(std::fabs(lo - eye), std::fabs(hi - eye));
        };
        farthest = std::hypot(far(eye.x, box.min.x, box.max.x), far(eye.y, box.min.y, box.max.y),
                              far(eye.z, box.min.z, box.max.z));
    }
    return std::fmax(2 * farthest, 2 * kSceneNearDistance);
}

// The asset's description, for a buffer laid out as `layout` says.
Json Description(const CMeshScene& scene, const BufferLayout& layout) {
    const Vec3& eye = scene.viewpoint;
    Json gltf;
    gltf["asset"] = {{"version", "2.0"}, {"generator", "Tendril"}};
    gltf["scene"] = 0;
    Json nodes = Json::array();
    nodes.push_back(
        {{"name", "Viewpoint"}, {"camera", 0}, {"translation", Json::array({eye.x, eye.y, eye.z})}});
    gltf["cameras"] = Json::array({{{"name", "Viewpoint"},
                                    {"type", "perspective"},
                                    {"perspective",
                                     {{"yfov", kSceneFieldOfView},
                                      {"zfar", FarDistance(eye, scene.mesh.Bounds())},
                                      {"znear", kSceneNearDistance}}}}});
    if (scene.mesh.Tubes().empty()) {
        gltf["scenes"] = Json::array({{{"nodes", Json::array({0})}}});
        gltf["nodes"] = nodes;
        return gltf;
    }
    nodes.push_back({{"name", "Branches"}, {"mesh", 0}});
    gltf["scenes"] = Json::array({{{"nodes", Json::array({0, 1})}}});
    gltf["nodes"] = nodes;
    const Json primitive = {{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}},
                            {"indices", 2},
                            {"material", 0},
                            {"mode", kTriangles}};
    gltf["meshes"] = Json::array({{{"name", "Branches"}, {"primitives", Json::array({primitive})}}});
    const COLORREF colour = scene.colour;
    const Json baseColour = Json::array(
        {LinearOf(GetRValue(colour)), LinearOf(GetGValue(colour)), LinearOf(GetBValue(colour)), 1.0});
    gltf["materials"] = Json::array(
        {{{"name", "Branch"},
          {"pbrMetallicRoughness",
           {{"baseColorFactor", baseColour}, {"metallicFactor", 0.0}, {"roughnessFactor", 1.0}}}}});
    const Box3f& bounds = scene.mesh.Bounds();
    gltf["accessors"] = Json::array({
        {{"bufferView", 0},
         {"componentType", kFloat},
         {"count", layout.vertices},
         {"type", "VEC3"},
         {"min", Triple(bounds.min)},
         {"max", Triple(bounds.max)}},
        {{"bufferView", 1}, {"componentType", kFloat}, {"count", layout.vertices}, {"type", "VEC3"}},
        {{"bufferView", 2}, {"componentType", kUnsignedInt}, {"count", layout.indices}, {"type", "SCALAR"}},
    });
    gltf["bufferViews"] = Json::array({
        BufferView(0, layout.attributeBytes, kVertexData),
        BufferView(layout.attributeBytes, layout.attributeBytes, kVertexData),
        BufferView(2 * layout.attributeBytes, layout.indexBytes, kIndexData),
    });
    gltf["buffers"] = Json::array({{{"byteLength", layout.total}}});
    return gltf;
}

// The binary container: its header, the JSON chunk padded with blanks, the buffer's chunk.
std::optional<CBytePieces> Binary(const Json& description, CLargeBlock buffer, std::size_t bufferBytes) {
    std::string json = description.dump();
    json.append((4 - json.size() % 4) % 4, ' ');
    const std::size_t binChunk = bufferBytes == 0 ? 0 : 8 + bufferBytes;  // the buffer is whole words
    const std::size_t total = 12 + 8 + json.size() + binChunk;
    if (total > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    std::string head;
    AppendLittleEndian(head, kGlbMagic);
    AppendLittleEndian(head, kGlbVersion);
    AppendLittleEndian(head, static_cast<std::uint32_t>(total));
    AppendLittleEndian(head, static_cast<std::uint32_t>(json.size()));
    AppendLittleEndian(head, kJsonChunk);
    head += json;
    CBytePieces pieces;
    pieces.Append(head);
    if (bufferBytes != 0) {
        std::string chunk;
        AppendLittleEndian(chunk, static_cast<std::uint32_t>(bufferBytes));
        AppendLittleEndian(chunk, kBinChunk);
        pieces.Append(chunk);
        pieces.Adopt(std::move(buffer), bufferBytes);
    }
    return pieces;
}

// The JSON with the buffer embedded: the base64 text is made once and goes in between the JSON's two
// halves, without being copied into the JSON's own text.
std::optional<CBytePieces> Text(Json description, const BYTE* buffer, std::size_t bufferBytes) {
    CBytePieces pieces;
    if (bufferBytes == 0) {
        pieces.Append(description.dump());
        return pieces;
    }
    constexpr char kHole[] = "\x01";  // no other string of the description holds a control character
    description["buffers"][0]["uri"] = kHole;
    const std::string json = description.dump();
    const std::size_t hole = json.find("\\u0001");
    CLargeBlock base64 = AllocateLargeBlock(Base64Length(bufferBytes));
    if (!base64)
        return std::nullopt;
    EncodeBase64(buffer, bufferBytes, reinterpret_cast<char*>(base64.get()));
    pieces.Append(std::string_view(json).substr(0, hole));
    pieces.Append("data:application/octet-stream;base64,");
    pieces.Adopt(std::move(base64), Base64Length(bufferBytes));
    pieces.Append(std::string_view(json).substr(hole + 6));
    return pieces;
}

}  // namespace

std::optional<CBytePieces> EncodeGltf(const CMeshScene& scene, GltfContainer container) {
    const BufferLayout layout(scene.mesh.Tubes().size());
    if (layout.vertices > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    CLargeBlock buffer = FillBuffer(scene.mesh, layout);
    if (!buffer)
        return std::nullopt;
    const Json description = Description(scene, layout);
    if (container == GltfContainer::Binary)
        return Binary(description, std::move(buffer), layout.total);
    return Text(description, buffer.get(), layout.total);
}
