#pragma once
// Where the generator writes: the program folder, addressed by the stored
// paths the data files use ("\images\npcs\guard.bmp").
#include <QImage>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mv::assetgen {

class OutputFolder {
public:
    explicit OutputFolder(std::filesystem::path root);

    // The file a stored path names: "\sfx\intro.mid" -> <root>/sfx/intro.mid.
    std::filesystem::path Resolve(std::string_view storedPath) const;

    // Each writer creates the folders it needs. A failure is remembered and
    // the generator goes on with the next file.
    void WriteBytes(std::string_view storedPath, std::string_view bytes);
    // Pictures are written as 24-bit Windows bitmaps.
    void WriteBitmap(std::string_view storedPath, const QImage& picture);

    // Something that could not even be made is reported like a failed write.
    void NoteFailure(std::string_view storedPath) { failures_.emplace_back(storedPath); }

    // Each failure: the stored path and, for a failed write, the system's reason.
    const std::vector<std::string>& failures() const { return failures_; }
    int filesWritten() const { return written_; }

private:
    std::filesystem::path root_;
    std::vector<std::string> failures_;
    int written_ = 0;
};

}  // namespace mv::assetgen
