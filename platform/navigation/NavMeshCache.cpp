/*
 * Stores the voxelised tile layers of a build in one checksummed file and finds them again by a
 * hash of what they were built from. KeyOf makes that hash; Write lays header, layers and checksum
 * out in memory and swaps the file in by rename; Read undoes this and rejects a file at the first
 * check that fails. The same FNV-1a routine, Mix, serves both key and checksum, and Append and
 * Take must agree on the order and width of the fields.
 */
#include "platform/navigation/NavMeshCache.h"

#include <DetourNavMesh.h>
#include <DetourTileCacheBuilder.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace Engine {
namespace {

constexpr char kMagic[8] = {'H', 'L', 'N', 'A', 'V', 'M', 'S', 'H'};
/// Bump whenever the file layout or what the layers hold changes.
constexpr uint32_t kFormatVersion = 1;
/// Larger files are not a cache this code wrote: a stage's layers take well under 1 MB.
constexpr uintmax_t kMaxFileBytes = 64u << 20;
// The standard 64-bit FNV-1a offset basis and prime. Changing either makes existing files
// unusable, since both their key and their checksum depend on them.
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Continues from aHash, so chained calls give the same result as one call over the joined bytes.
// With aSize 0 the hash comes back unchanged.
uint64_t Mix(uint64_t aHash, const void* aBytes, size_t aSize)
{
    const auto* bytes = static_cast<const unsigned char*>(aBytes);
    for (size_t i = 0; i < aSize; ++i) {
        aHash ^= bytes[i];
        aHash *= kFnvPrime;
    }
    return aHash;
}

template <typename T> uint64_t MixValue(uint64_t aHash, const T& aValue) { return Mix(aHash, &aValue, sizeof(aValue)); }

uint64_t MixVector(uint64_t aHash, Vector3 aValue)
{
    aHash = MixValue(aHash, aValue.x);
    aHash = MixValue(aHash, aValue.y);
    return MixValue(aHash, aValue.z);
}

// Copies the value in the machine's own byte order; T must be trivially copyable and have a fixed
// width, or Take would read it back wrongly.
template <typename T> void Append(std::vector<unsigned char>& aOut, const T& aValue)
{
    const size_t offset = aOut.size();
    aOut.resize(offset + sizeof(aValue));
    std::memcpy(aOut.data() + offset, &aValue, sizeof(aValue));
}

/// Reads a T at aOffset when it fits before aEnd, and moves past it.
template <typename T> bool Take(const std::vector<unsigned char>& aData, size_t& aOffset, size_t aEnd, T& aValue)
{
    // Needs aOffset <= aEnd, or the unsigned subtraction wraps. With aEnd 40 and aOffset 38, a
    // uint32_t finds 2 bytes left, so nothing is read and aOffset stays.
    if (aEnd - aOffset < sizeof(T))
        return false;
    std::memcpy(&aValue, aData.data() + aOffset, sizeof(T));
    aOffset += sizeof(T);
    return true;
}

} // namespace

uint64_t NavMeshCache::KeyOf(const std::vector<NavMeshSource>& aSources, const NavMeshBuildSettings& aSettings)
{
    uint64_t hash = kFnvOffset;
    hash = MixValue(hash, kFormatVersion);
    hash = MixValue(hash, static_cast<int32_t>(DT_TILECACHE_VERSION));
    hash = MixValue(hash, static_cast<int32_t>(DT_NAVMESH_VERSION));
    // Layers are saved as raw structs, so a different header size or pointer width must lead to a
    // different key.
    hash = MixValue(hash, static_cast<uint32_t>(sizeof(dtTileCacheLayerHeader)));
    hash = MixValue(hash, static_cast<uint32_t>(sizeof(void*)));
    // Order and types are part of the key. maxAgents and maxAgentRadius are left out because they
    // size the crowd and not the layers, so changing them keeps a saved file usable.
    hash = MixValue(hash, aSettings.agentRadius);
    hash = MixValue(hash, aSettings.agentHeight);
    hash = MixValue(hash, aSettings.agentMaxClimb);
    hash = MixValue(hash, aSettings.agentMaxSlope);
    hash = MixValue(hash, aSettings.cellSize);
    hash = MixValue(hash, aSettings.cellHeight);
    hash = MixValue(hash, aSettings.tileSize);
    hash = MixValue(hash, aSettings.maxLayersPerTile);
    hash = MixValue(hash, aSettings.maxObstacles);
    hash = MixValue(hash, static_cast<uint64_t>(aSources.size()));
    for (const NavMeshSource& source : aSources) {
        hash = Mix(hash, source.localToWorld.data(), sizeof(float) * 16);
        hash = MixVector(hash, source.center);
        hash = MixVector(hash, source.size);
        hash = MixValue(hash, static_cast<uint8_t>(source.kind));
    }
    return hash;
}

bool NavMeshCache::Read(const std::filesystem::path& aPath, uint64_t aKey, std::vector<NavMeshLayerBlob>& aLayers,
                        std::string& aProblem)
{
    aLayers.clear();
    aProblem.clear();
    std::error_code error;
    const uintmax_t fileSize = std::filesystem::file_size(aPath, error);
    if (error)
        return false; // no cache yet
    // Checked before the file is read, so an oversized one is never pulled into memory.
    if (fileSize > kMaxFileBytes) {
        aProblem = "larger than any navmesh cache (" + std::to_string(fileSize) + " bytes)";
        return false;
    }
    std::ifstream file(aPath, std::ios::binary);
    if (!file.is_open()) {
        aProblem = "unreadable";
        return false;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    uint64_t checksum = 0;
    // The least a file can hold is 8 + 4 + 8 + 4 + 8 = 32 bytes, which is one with no layers. This
    // check is why the results of the three Take calls below can be ignored.
    if (data.size() < sizeof(kMagic) + sizeof(uint32_t) + sizeof(uint64_t) + sizeof(uint32_t) + sizeof(checksum)) {
        aProblem = "cut short (" + std::to_string(data.size()) + " bytes)";
        return false;
    }
    if (std::memcmp(data.data(), kMagic, sizeof(kMagic)) != 0) {
        aProblem = "not a navmesh cache";
        return false;
    }
    const size_t end = data.size() - sizeof(checksum);
    std::memcpy(&checksum, data.data() + end, sizeof(checksum));
    size_t offset = sizeof(kMagic);
    uint32_t version = 0;
    uint64_t key = 0;
    uint32_t count = 0;
    Take(data, offset, end, version);
    Take(data, offset, end, key);
    Take(data, offset, end, count);
    // The version comes first because the later fields only have a known meaning in this format.
    // The key is compared before the checksum, so a file for another stage is turned away without
    // hashing it all.
    if (version != kFormatVersion) {
        aProblem = "format " + std::to_string(version) + ", not " + std::to_string(kFormatVersion);
        return false;
    }
    if (key != aKey) {
        aProblem = "made from other level data";
        return false;
    }
    if (Mix(kFnvOffset, data.data(), end) != checksum) {
        aProblem = "damaged (checksum mismatch)";
        return false;
    }
    aLayers.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t size = 0;
        // Take has already moved offset past the size field when the second test runs, so that
        // test compares the layer's size with the bytes left before the checksum.
        if (!Take(data, offset, end, size) || end - offset < size) {
            aProblem = "layer " + std::to_string(i) + " cut short";
            aLayers.clear();
            return false;
        }
        aLayers.emplace_back(data.begin() + static_cast<std::ptrdiff_t>(offset),
                             data.begin() + static_cast<std::ptrdiff_t>(offset + size));
        offset += size;
    }
    // The count and sizes must account for every byte up to the checksum.
    if (offset != end) {
        aProblem = std::to_string(end - offset) + " stray bytes after the layers";
        aLayers.clear();
        return false;
    }
    return true;
}

bool NavMeshCache::Write(const std::filesystem::path& aPath, uint64_t aKey, const std::vector<NavMeshLayerBlob>& aLayers,
                         std::string& aError)
{
    std::vector<unsigned char> data;
    data.insert(data.end(), std::begin(kMagic), std::end(kMagic));
    Append(data, kFormatVersion);
    Append(data, aKey);
    Append(data, static_cast<uint32_t>(aLayers.size()));
    for (const NavMeshLayerBlob& layer : aLayers) {
        Append(data, static_cast<uint32_t>(layer.size()));
        data.insert(data.end(), layer.begin(), layer.end());
    }
    // Mix runs before Append grows the buffer, so the checksum covers all bytes before it and not
    // itself. With no layers it hashes 24 bytes and the file ends at 32.
    Append(data, Mix(kFnvOffset, data.data(), data.size()));

    std::filesystem::path temporary = aPath;
    // The temporary lies beside the target, so the rename stays within one directory, and the
    // process id keeps two processes from writing to the same temporary.
    temporary += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // Closing flushes the buffer, so the single check below catches a failed open, write or
        // flush. It must come before the rename, or a partly written file could replace a good
        // one.
        file.close();
        if (file.fail()) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            aError = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, aPath, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        aError = "cannot replace " + aPath.string() + ": " + error.message();
        return false;
    }
    return true;
}

} // namespace Engine
