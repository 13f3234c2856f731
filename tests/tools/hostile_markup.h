#pragma once
// Markup in data that a player may be handed: "<img src=PATH>" naming a tall
// picture or a named pipe, and a heading. Shown as markup, the picture is
// drawn into the control that shows the text and the pipe holds the program
// for good (the guard ends that hang and the test fails by it).
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/pipe_hang_guard.h"

class QLabel;

namespace mv::test {

enum class MarkupSource { Picture, Pipe };
inline void PrintTo(MarkupSource source, std::ostream* out) {
    *out << (source == MarkupSource::Picture ? "a picture" : "a named pipe");
}

class HostileMarkup {
public:
    static constexpr int kPictureHeight = 200;
    // A markup heading whose text any record can hold.
    static constexpr const char* kHeading = "<h1>Orc";

    // Writes the picture and makes the pipe in `folder`.
    explicit HostileMarkup(const std::filesystem::path& folder);

    // "<img src=PATH>" for the picture or the pipe.
    std::string Image(MarkupSource source) const;
    bool Hung() const { return guard_.Hung(); }

private:
    std::filesystem::path picture_;
    PipeHangGuard guard_;
};

// Whether the label, drawn with its window, shows `text` (Windows-1252) as
// it stands: as tall as those lines of its font, with nothing from a file
// drawn in it and no heading.
testing::AssertionResult ShowsAsText(QLabel* label, const std::string& text);

}  // namespace mv::test
