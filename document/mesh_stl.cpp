/*
 * Lays the whole file out in one block of exactly its final size: header, triangle count, then
 * fixed-size records, two for each tube face. The size follows from the number of tubes, so
 * nothing grows while writing. StoreTriangle returns the position after its record, which is where
 * the next one starts.
 */
#include "document/mesh_stl.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

#include "document/little_endian.h"

namespace {

constexpr std::size_t kHeaderBytes = 80;
constexpr std::size_t kTriangleBytes = 50;  // the normal, three corners, a 16-bit attribute of 0

// Eighty bytes that do not begin with "solid", which would make some readers take the file as text.
constexpr std::string_view kHeader = "Binary STL written by Tendril: one unit is one turtle step";
// Keeps the copy of this text inside the header's 80 bytes.
static_assert(kHeader.size() <= kHeaderBytes);

unsigned char* StoreTriangle(unsigned char* out, const Vec3f& normal, const Vec3f& a, const Vec3f& b,
                             const Vec3f& c) {
    // Twelve floats take 48 bytes; the two zero bytes after them complete the 50 of a record.
    const float values[12] = {normal.x, normal.y, normal.z, a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
    out = StoreFloats(out, values, 12);
    out[0] = out[1] = 0;
    return out + 2;
}

}  // namespace

std::optional<CBytePieces> EncodeStl(const CMeshScene& scene) {
    const std::size_t triangles = scene.mesh.Tubes().size() * kTubeTriangles;
    // Checked before the count is narrowed to 32 bits, which would otherwise drop its high bits.
    if (triangles > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    // One tube has 12 triangles, so its file takes 80 + 4 + 12 * 50 = 684 bytes.
    const std::size_t size = kHeaderBytes + 4 + triangles * kTriangleBytes;
    CLargeBlock bytes = AllocateLargeBlock(size);
    if (!bytes)
        return std::nullopt;
    // Only the header needs clearing, for the bytes after its text; the count and the records fill
    // the rest.
    std::memset(bytes.get(), 0, kHeaderBytes);
    std::memcpy(bytes.get(), kHeader.data(), kHeader.size());
    const auto count = static_cast<std::uint32_t>(triangles);
    std::memcpy(bytes.get() + kHeaderBytes, &count, 4);
    unsigned char* out = bytes.get() + kHeaderBytes + 4;
    for (const CTube& tube : scene.mesh.Tubes()) {
        for (const CTubeFace& face : kTubeFaces) {
            const Vec3f normal = FaceNormal(tube, face);
            const auto& [a, b, c, d] = face.corners;
            // The face is split along its diagonal from a to c, and both halves keep the corners'
            // turning direction.
            out = StoreTriangle(out, normal, tube.corners[a], tube.corners[b], tube.corners[c]);
            out = StoreTriangle(out, normal, tube.corners[a], tube.corners[c], tube.corners[d]);
        }
    }
    CBytePieces pieces;
    pieces.Adopt(std::move(bytes), size);
    return pieces;
}
