#pragma once

#include <filesystem>

namespace TestSupport {

/// A fresh folder under the system's temporary directory, removed with its contents
/// when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& aName) const { return _path / aName; }

private:
    std::filesystem::path _path;
};

} // namespace TestSupport
