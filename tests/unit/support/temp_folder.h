#pragma once
// A test's own folder under $TMPDIR (or /tmp), and files written into it.
#include <string>

namespace test_support {

class TempFolder {
  public:
    // The folder's name begins with `prefix`; when no folder can be made this throws, so that
    // the test fails before it writes anywhere.
    explicit TempFolder(const std::string& prefix);
    // Removes the folder and all it holds, also where a test took away its own rights.
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& root() const { return root_; }
    // Creates root/relative (and its folders) holding `contents`; returns the full path.
    std::string file(const std::string& relative, const std::string& contents) const;

  private:
    std::string root_;
};

// Creates the file `path` (and its folders) holding `contents`; returns the path.
std::string writeFile(const std::string& path, const std::string& contents);
// Sets the modification time of `path` (a link itself, not what it points to) to a moment of
// local time; false when that fails.
bool setLocalTime(const std::string& path, int year, int month, int day, int hour, int minute,
                  int second = 0);

}  // namespace test_support
