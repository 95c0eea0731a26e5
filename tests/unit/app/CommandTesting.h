// What the command and worker tests share: a fake main frame that implements both ports, records
// what it was asked and what it was given to show, with workers started as each test chooses, and
// a fixture that drives the real commands on a state of its own against a real store.
#pragma once

#include "support/StoreBuilder.h"
#include "unit/store/StoreQueryTesting.h"
#include "unit/timeline/TimelineTesting.h"
#include "VXQuery/app/CommandContext.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// How the fake starts a worker.
enum class WorkerStart {
    Inline,    // runs the work before StartWorker returns
    Thread,    // on a real thread, joined by JoinWorkers
    Deferred,  // keeps the work until RunDeferredWorker, as a worker that has not been scheduled
    Detached,  // on a real thread that nobody joins, as the program does
    Failing,   // starts nothing and answers false
};

class RecordingFrame : public ShellPort, public FramePort {
  public:
    ~RecordingFrame() override;

    // Any thread. Message boxes are answered at once, unless the hook keeps them, or a status
    // text, waiting: it is called with the text (a box's caption) before it is recorded.
    bool SetStatusText(const std::string& text) override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    void PostLoadCompleted(bool afterNavigation) override;
    void PostToInterface(std::function<FrameUpdate(FramePort&)> work) override;
    bool ShellOpen(const std::string& file, const std::string& parameters) override;
    std::string WindowsFolder() override { return windowsFolder; }

    // Interface thread only.
    int FrameWidth() override { return frameWidth; }
    std::string DateBoxText() override { return dateBoxText; }
    bool StartWorker(std::function<void()> work) override;
    std::optional<ExportChoice> AskExportPath(const std::string& proposedName) override {
        exportProposals.push_back(proposedName);
        return exportChoice;
    }
    // Records what a command or a posted answer has the frame show, in the frame's order.
    void Show(const FrameUpdate& shown);

    // What the workers asked, copied under the lock: "caption: text" for a box, and the
    // completions posted since the last call.
    std::vector<std::string> StatusTexts();
    std::vector<std::string> Messages();
    std::vector<bool> TakeCompletions();
    std::vector<std::function<FrameUpdate(FramePort&)>> TakePostedWork();

    void RunDeferredWorker();
    void JoinWorkers();
    int WorkersStarted() const { return workersStarted_; }

    std::function<void(const std::string&)> beforeWorkerCall;
    int frameWidth = 1200;  // a window of 20 minutes
    WorkerStart workerStart = WorkerStart::Inline;
    bool shellSucceeds = true;
    std::string windowsFolder = "C:\\WINDOWS";
    std::string dateBoxText;
    std::vector<std::string> dateBoxList;
    // The figures given for the list as it stands (nothing since it was reset), and whether they
    // came while its items were as many.
    std::optional<std::vector<PeriodCount>> dateBoxFigures;
    bool figuresMatchedList = true;
    int listResets = 0;
    int splitterPlacements = 0;
    std::vector<std::string> shellOpens;  // "file | parameters"
    std::vector<int> scrollHeights;
    std::vector<Rect> scrolledTo;
    std::optional<bool> onlyMatchingChecked;
    int invalidations = 0;
    std::vector<std::string> detailsScrollSizes;  // "cx x cy"
    std::vector<std::string> exportProposals;     // the names the Save As dialog was given
    std::optional<ExportChoice> exportChoice;     // what the user answers it; nothing: Cancel

  private:
    std::mutex lock_;
    std::vector<std::string> statusTexts_;
    std::vector<std::string> messages_;
    std::vector<bool> completions_;
    std::vector<std::function<FrameUpdate(FramePort&)>> posted_;
    std::deque<std::function<void()>> deferred_;
    std::vector<std::thread> threads_;
    int workersStarted_ = 0;
};

// Each case starts without a store or trace, with the clock at 2013-04-29 14:03:07 and a fresh
// state, as right after start-up.
class CommandTest : public StoreTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the WM_APP handler for each completion posted so far, and the work the workers posted,
    // as the frame's message loop would.
    void DeliverCompletions();

    // The date box's text, then Query.
    void Query(const std::string& text);

    // The window shown as "2013-Apr-29 12:00:00 - 2013-Apr-29 12:20:00".
    std::string Shown() const;

    ViewerState state{TestStore()};
    FakeInspector inspector;
    RecordingFrame frame;
    CommandContext context{state, frame, frame, inspector};
};
