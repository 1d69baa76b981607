#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// The UTF-8 byte-order mark that readers drop at the start of a file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// The fuzzer's input as text.
inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Ends the run as a crash when a property does not hold, naming it on stderr; libFuzzer
/// then keeps the input that broke it.
[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "property violated: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

/// Fail(what) unless `holds`.
inline void Require(bool holds, std::string_view what) {
    if (!holds) {
        Fail(what);
    }
}

/// The conversion message for `field`, every byte of the field included.
inline std::string ConversionMessage(std::string_view field) {
    return "\"" + std::string(field) + "\" is an invalid integer";
}

/// `text` with every byte-order mark at its start removed.
inline std::string_view WithoutLeadingMarks(std::string_view text) {
    while (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return text;
}

/// The lines of `text` by the reading rule of both file kinds, written independently of
/// the program's splitters: every CR LF and lone CR first becomes LF, then the text is cut
/// at each LF; a text that ends with a line end (or is empty) has no open last line.
inline std::vector<std::string> ReferenceLines(std::string_view text) {
    std::string unified;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            unified += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            unified += text[i];
        }
    }
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = unified.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(unified.substr(start, end - start));
    }
    if (start < unified.size()) {
        lines.push_back(unified.substr(start));
    }
    return lines;
}

/// A file of its own in a fresh folder under $TMPDIR (or /tmp) for save-and-load round
/// trips; the folder is removed when the object goes. Point TMPDIR at a memory file system
/// to keep the saves (which wait for the disk) fast.
class ScratchFile {
public:
    explicit ScratchFile(std::string_view name) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/mrt-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            Fail("cannot create a scratch folder");
        }
        m_folder = pattern;
        m_path = m_folder + "/" + std::string(name);
    }
    ~ScratchFile() {
        ::unlink(m_path.c_str());
        ::rmdir(m_folder.c_str());
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    /// The file's path; the file may or may not exist.
    const std::string& Path() const { return m_path; }

private:
    std::string m_folder;
    std::string m_path;
};

} // namespace fuzz
