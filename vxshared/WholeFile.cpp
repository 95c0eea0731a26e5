// The new file's name is path's with ".part" added, or ".1.part", ".2.part" and so on when that
// name is taken: a file that has it already, even a user's own, is never opened.
#include "WholeFile.h"

#include "FileCalls.h"

#include <ostream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace {

// The names tried before the last failure is given up with.
constexpr int NamesTried = 100;

// The text of a failure on one line, without the line break the system's texts end with; a stream
// that failed without a system call failing has a text of its own.
std::string OneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text.empty() ? "The file could not be written." : text;
}

// A stream's bytes, written to the file in blocks; the first failure stops the stream.
class FileBuffer : public std::streambuf {
  public:
    explicit FileBuffer(WrittenFile& file) : file_(file), block_(1 << 16) {
        setp(block_.data(), block_.data() + block_.size());
    }

    const std::string& Failure() const { return failure_; }

  protected:
    int_type overflow(int_type byte) override {
        if (!Drain()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(byte, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(byte);
            pbump(1);
        }
        return traits_type::not_eof(byte);
    }

    int sync() override { return Drain() ? 0 : -1; }

  private:
    bool Drain() {
        if (failure_.empty() && pptr() > pbase()) {
            failure_ = file_.Write(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        }
        setp(block_.data(), block_.data() + block_.size());
        return failure_.empty();
    }

    WrittenFile& file_;
    std::vector<char> block_;
    std::string failure_;
};

// The new file beside path, removed when the owner goes unless it has taken path's name.
class PartFile {
  public:
    explicit PartFile(const std::filesystem::path& path) {
        for (int attempt = 0; attempt < NamesTried; ++attempt) {
            name_ = path;
            name_ += attempt == 0 ? ".part" : "." + std::to_string(attempt) + ".part";
            FileCreation creation = CreateNewFile(name_);
            failure_ = creation.failure;
            if (creation.file.IsOpen()) {
                file_ = std::move(creation.file);
                created_ = true;
                return;
            }
            if (!creation.nameTaken) {
                return;
            }
        }
    }
    ~PartFile() {
        if (created_ && !renamed_) {
            file_.Close();
            RemoveFile(name_);
        }
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    // The system's text of the failure to create it.
    const std::string& Failure() const { return failure_; }
    WrittenFile& File() { return file_; }

    // Closes the file and gives it path's name; "" or the system's text.
    std::string Rename(const std::filesystem::path& path) {
        std::string failure = file_.Close();
        if (failure.empty()) {
            failure = RenameFileOver(name_, path);
        }
        renamed_ = failure.empty();
        return failure;
    }

  private:
    std::filesystem::path name_;
    WrittenFile file_;
    std::string failure_;
    bool created_ = false;
    bool renamed_ = false;
};

}  // namespace

std::string WriteWholeFile(const std::filesystem::path& path,
                           const std::function<void(std::ostream&)>& write) {
    PartFile part(path);
    if (!part.File().IsOpen()) {
        return OneLine(part.Failure());
    }
    FileBuffer buffer(part.File());
    std::ostream stream(&buffer);
    write(stream);
    stream.flush();
    if (!buffer.Failure().empty() || !stream) {
        return OneLine(buffer.Failure());
    }
    const std::string renamed = part.Rename(path);
    return renamed.empty() ? renamed : OneLine(renamed);
}
