// What the timeline and details tests share: an executable inspector whose files are a table and
// which counts what it is asked (from any thread: the loads ask network paths on threads of their
// own), a shell that records the status texts, and a plan as readable texts, one for each call it
// makes on a canvas.
#pragma once

#include "VXQuery/inspect/ExecutableInspector.h"
#include "VXQuery/timeline/Canvas.h"
#include "VXQuery/timeline/StatusLine.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// One executable as the fake sees it; an empty text stands for a value the file does not have.
struct FakeExecutable {
    IconHandle icon = nullptr;
    std::string product;
    std::string description;
    std::string kind;
};

class FakeInspector : public ExecutableInspector {
  public:
    std::map<std::string, FakeExecutable> files;  // the executables that exist
    std::map<std::string, int> existsChecks;      // Exists calls per path
    std::map<std::string, int> iconReads;         // IconOf calls per path
    std::map<std::string, int> versionReads;      // ReadProductAndDescription calls per path

    bool Exists(const std::string& path) override;
    IconHandle IconOf(const std::string& path) override;
    void ReadProductAndDescription(const std::string& path, std::string& product,
                                   std::string& description) override;
    std::string BinaryKindText(const std::string& path) override;

  private:
    std::mutex lock_;  // the counts are kept under it; files is only read while a load runs
};

// Distinct icon handles that the tests can recognise.
IconHandle FakeIcon(int number);
// The same icon held as the model holds its icons, by a holder that destroys nothing.
SharedIcon HeldFakeIcon(int number);
// The icons of a map of held icons, to compare with FakeIcon values.
std::map<std::int32_t, IconHandle> IconsOf(const std::map<std::int32_t, SharedIcon>& held);

class RecordingShell : public StatusLine {
  public:
    std::vector<std::string> statusTexts;  // every text asked for, accepted or not
    bool accepts = true;

    bool SetStatusText(const std::string& text) override {
        statusTexts.push_back(text);
        return accepts;
    }
};

// The plan carried out on a canvas that writes down each call: "fill 120 42 1260 82 rgb(2,96,202)",
// "mark 120 42 82 rgb(51,204,0) 3", "icon 124 46 #1", "text 'Editor' 157 42 1260 82 0x24
// rgb(255,255,255) on rgb(2,96,202)", "text at 45 10 '10:01'"; a colour left to the device
// context is "default".
std::vector<std::string> Describe(const std::vector<Paint::Operation>& plan);
