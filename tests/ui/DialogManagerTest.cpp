// The dialog manager's wizard: which pages it shows and in what order, how the frame window
// navigates and ends, Cancel through the installer's OnUserAbort, the component calls it answers
// and their parameter checks, and where its windows go on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogTestPages.h"
#include "DialogTestSupport.h"
#include "base/Exceptions.h"
#include "forms/Application.h"
#include "forms/Panel.h"
#include "forms/Screen.h"
#include "model/Parameters.h"
#include "ui/BaseFormContainer.h"
#include "ui/DialogManager.h"
#include "ui/FormRegistries.h"
#include "ui/PlaceWindow.h"

namespace {

using dialogtest::TModalHandlerScope;
using dialogtest::TTestPage;
using dialogtest::TTestPageDlg;
using model::TTarvenicDialogPosition;
using ui::TBaseFormContainer;
using ui::TDialogManager;
using ui::TManagerType;

// Builds small projects in memory, starts their wizards through Execute or an installer call, and
// steers the frame window from inside the run. The lambda given to TModalHandlerScope receives the
// modal window, so it has to be in place before the wizard starts; values needed after the run are
// copied into locals there. AddManager and AddPage fill the fixture's project, while FinishWizard
// and PageCaptions work on the window that Frame has checked. The registry and placement tests
// need no wizard, and the last test joins the placement arithmetic to a real frame window.
class DialogManagerTest : public ::testing::Test {
 protected:
  TDialogManager* AddManager(const std::string& name, TManagerType type) {
    auto* manager = project.Add<TDialogManager>(name);
    manager->SetManagerType(type);
    return manager;
  }
  // Pages join the manager in the order of these calls, and their order value is set only after
  // that. A page with skip set still belongs to the manager, but navigation passes over it.
  TTestPageDlg* AddPage(const std::string& name, TDialogManager* manager, int32_t order, bool skip = false) {
    auto* page = project.Add<TTestPageDlg>(name);
    page->SetDialogManager(manager);
    page->SetOrder(order);
    page->skip = skip;
    return page;
  }

  dialogtest::TDialogProject project;
};

// Throws on a wrong window because the handlers use the result at once; the run then ends with a
// message instead of a null access.
TBaseFormContainer& Frame(forms::TForm& form) {
  auto* frame = dynamic_cast<TBaseFormContainer*>(&form);
  if (frame == nullptr) throw std::runtime_error("the modal window is not a frame window");
  return *frame;
}

// Goes through the wizard with Next to its end.
void FinishWizard(forms::TForm& form) {
  TBaseFormContainer& frame = Frame(form);
  // i runs from 0 to PageCount() inclusive, which allows one press more than there are pages: four
  // for three pages. The modal result normally ends the loop earlier; the bound keeps a wizard
  // that never finishes from hanging the test.
  for (int i = 0; i <= frame.PageCount() && frame.ModalResult() == forms::mrNone; ++i) frame.NextPage();
}

// Reads the pages by index without navigating, so the current page stays what it was and
// FinishWizard can still start from it.
std::vector<std::string> PageCaptions(const TBaseFormContainer& frame) {
  std::vector<std::string> captions;
  for (int i = 0; i < frame.PageCount(); ++i) captions.push_back(frame.Pages(i)->Caption());
  return captions;
}

// The expected lists follow from swapping two pages only when the earlier one has the greater
// order. In the first case A20 B10 C10 becomes B A C, then A and C change places to give B C A.
// Equal orders cause no swap, so A B in the last case stays as registered.
TEST_F(DialogManagerTest, PagesAreOrderedByTheExchangeOfEqualOrders) {
  struct TCase {
    std::vector<std::pair<std::string, int32_t>> pages;  // in registration order
    std::vector<std::string> shown;
  };
  const TCase cases[] = {
      {{{"A", 20}, {"B", 10}, {"C", 10}}, {"B", "C", "A"}},
      // A stable sort would give C A B: the exchange moves A behind B.
      {{{"A", 20}, {"B", 20}, {"C", 10}}, {"C", "B", "A"}},
      {{{"A", 10}, {"B", 10}}, {"A", "B"}},
  };
  for (const TCase& c : cases) {
    // A project of its own for each case keeps the repeated names Manager, A and B apart from
    // those of the case before.
    dialogtest::TDialogProject caseProject;
    auto* manager = caseProject.Add<TDialogManager>("Manager");
    for (const auto& [name, order] : c.pages) {
      auto* page = caseProject.Add<TTestPageDlg>(name);
      page->SetDialogManager(manager);
      // Set after the page has joined the manager, so a sequence fixed by the order value at
      // joining would fail the test.
      page->SetOrder(order);
    }
    std::vector<std::string> shown;
    TModalHandlerScope scope([&](forms::TForm& form) {
      // Copied out while the window exists; the comparison waits until Execute has returned.
      shown = PageCaptions(Frame(form));
      FinishWizard(form);
    });
    manager->Execute();
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(DialogManagerTest, AManagerWithoutPagesShowsNothing) {
  auto* manager = AddManager("DialogManager", TManagerType::dmBeforeInstall);
  // The second manager has the same type and does own a page, so pages must be found by their
  // manager and not by its type.
  AddPage("OtherPage", AddManager("Other", TManagerType::dmBeforeInstall), 10);
  bool shown = false;
  TModalHandlerScope scope([&](forms::TForm&) { shown = true; });
  EXPECT_NO_THROW(manager->Execute());
  EXPECT_FALSE(shown);
  // A run that ends early must not leave its manager behind as the current one.
  EXPECT_EQ(ui::CurrentDialogManager(), nullptr);
}

TEST_F(DialogManagerTest, ASinglePageIsFirstAndLastAndNextEndsWithOk) {
  auto* manager = AddManager("DialogManager", TManagerType::dmBeforeInstall);
  auto* dialog = AddPage("Only", manager, 10);
  bool first = false;
  bool last = false;
  std::string caption;
  TModalHandlerScope scope([&](forms::TForm& form) {
    TBaseFormContainer& frame = Frame(form);
    // The current manager and the component's Dialog() are set for the length of the run only.
    // After Execute both are null again, as the last checks of this test show.
    EXPECT_EQ(ui::CurrentDialogManager(), manager);
    EXPECT_EQ(dialog->Dialog(), frame.Pages(0));
    first = frame.Pages(0)->IsFirstPage();
    last = frame.Pages(0)->IsLastPage();
    caption = frame.Caption();
    // Called on the page, not on the frame: the step has to reach the frame window, whose result
    // becomes mrOk because no page follows.
    frame.Pages(0)->NextPage();
    EXPECT_EQ(frame.ModalResult(), forms::mrOk);
  });
  EXPECT_NO_THROW(manager->Execute());
  EXPECT_TRUE(first);
  EXPECT_TRUE(last);
  // The frame takes over the caption of the page it shows; for a test page that is the name of its
  // component.
  EXPECT_EQ(caption, "Only");
  EXPECT_EQ(ui::CurrentDialogManager(), nullptr);
  EXPECT_EQ(dialog->Dialog(), nullptr);
}

// The orders are 5, 10, 15, 20 and 30, and only One and Two are shown. The wizard opens on One,
// Next jumps over 15 to Two, Back returns to One, and two more Next calls reach Two and then run
// past SkippedLast to the end. The two ends differ: a skipped page in front does not stop One from
// being first, while a skipped page behind stops Two from being last.
TEST_F(DialogManagerTest, NavigationPassesOverSkippedPagesAndEndsAfterTheLastShownOne) {
  auto* manager = AddManager("DialogManager", TManagerType::dmBeforeInstall);
  AddPage("SkippedFirst", manager, 5, true);
  AddPage("One", manager, 10);
  AddPage("SkippedMiddle", manager, 15, true);
  AddPage("Two", manager, 20);
  AddPage("SkippedLast", manager, 30, true);
  std::vector<std::string> log;
  TModalHandlerScope scope([&](forms::TForm& form) {
    TBaseFormContainer& frame = Frame(form);
    // A lambda and not a stored reference, because each step changes the current index and with it
    // the page to ask.
    auto current = [&] { return frame.Pages(frame.CurrentIndex()); };
    log.push_back(frame.Caption() + (current()->IsFirstPage() ? " first" : "") +
                  (current()->IsLastPage() ? " last" : ""));
    current()->NextPage();
    log.push_back(frame.Caption() + (current()->IsFirstPage() ? " first" : "") +
                  (current()->IsLastPage() ? " last" : ""));
    current()->PreviousPage();
    log.push_back(frame.Caption());
    current()->NextPage();
    current()->NextPage();
    log.push_back(frame.ModalResult() == forms::mrOk ? "ok" : "open");
  });
  EXPECT_NO_THROW(manager->Execute());
  // The skipped last page still counts as the last: "Two" is not the last page.
  EXPECT_EQ(log, (std::vector<std::string>{"One first", "Two", "One", "ok"}));
}

TEST_F(DialogManagerTest, AWizardWhosePagesAllSkipThemselvesIsFinished) {
  auto* manager = AddManager("DialogManager", TManagerType::dmBeforeInstall);
  AddPage("A", manager, 10, true);
  AddPage("B", manager, 20, true);
  // The handler takes no step: with no page to show, the result is already mrOk when it gets the
  // window.
  TModalHandlerScope scope([&](forms::TForm& form) { EXPECT_EQ(form.ModalResult(), forms::mrOk); });
  EXPECT_NO_THROW(manager->Execute());
}

TEST_F(DialogManagerTest, CancelAsksOnUserAbortAndEndsTheRunOnlyWhenConfirmed) {
  auto* manager = AddManager("DialogManager", TManagerType::dmBeforeInstall);
  AddPage("Page", manager, 10);
  // Refused: the page stays, and the wizard can go on to its end.
  project.Installer().userAbortAnswer = false;
  {
    // The surrounding block ends this handler's scope before the handler of the confirmed Cancel
    // is set up.
    TModalHandlerScope scope([&](forms::TForm& form) {
      TBaseFormContainer& frame = Frame(form);
      frame.Pages(0)->CancelSetup();
      EXPECT_EQ(frame.ModalResult(), forms::mrNone);
      EXPECT_EQ(frame.CurrentIndex(), 0);
      frame.Close();  // the frame window refuses to be closed otherwise
      EXPECT_TRUE(frame.Visible());
      frame.Pages(0)->NextPage();
    });
    EXPECT_NO_THROW(manager->Execute());
  }
  // CancelSetup and Close were both tried, yet one question is counted: the refused Close does not
  // ask OnUserAbort.
  EXPECT_EQ(project.Installer().userAbortQuestions, 1);
  // Confirmed: the user-abort error.
  project.Installer().userAbortAnswer = true;
  TModalHandlerScope scope([&](forms::TForm& form) { Frame(form).Pages(0)->CancelSetup(); });
  try {
    manager->Execute();
    // FAIL returns from the test at once, so the checks below run only after the expected
    // exception. An exception of another type is not caught here and fails the test by itself.
    FAIL() << "no error";
  } catch (const base::EAIUserAbort& error) {
    EXPECT_STREQ(error.what(), "Installation aborted by the user");
  }
  EXPECT_EQ(project.Installer().userAbortQuestions, 2);
  // The exception left Execute in the middle of the run, and the current manager must be cleared
  // on that way out too.
  EXPECT_EQ(ui::CurrentDialogManager(), nullptr);
}

TEST_F(DialogManagerTest, EachManagerAnswersOnlyTheCallOfItsMoment) {
  const std::pair<TManagerType, int32_t> moments[] = {
      {TManagerType::dmBeforeInstall, model::ccBeforeInstallDialogs},
      {TManagerType::dmAfterGoodInstall, model::ccAfterGoodInstallDialogs},
      {TManagerType::dmAfterBadInstall, model::ccAfterBadInstallDialogs},
      {TManagerType::dmReboot, model::ccReboot},
  };
  std::vector<std::string> shown;
  for (const auto& [type, call] : moments) {
    // The number is the enum value, so dmReboot gives Manager5 and Page5. That is why the expected
    // list jumps from Page2 to Page5.
    auto* manager = AddManager("Manager" + std::to_string(static_cast<int>(type)), type);
    AddPage("Page" + std::to_string(static_cast<int>(type)), manager, 10);
  }
  TModalHandlerScope scope([&](forms::TForm& form) {
    shown.push_back(Frame(form).Pages(0)->Caption());
    FinishWizard(form);
  });
  for (const auto& [type, call] : moments) {
    // Each call goes out while all four managers are in the project. Four entries in the order of
    // the calls mean that each call was answered once, by the manager of its type.
    project.Installer().SendComponentCall(&project.Installer(), call, nullptr);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Page0", "Page1", "Page2", "Page5"}));
}

TEST_F(DialogManagerTest, ProgressCallsCheckTheirParameterAndNameTheManager) {
  auto* manager = AddManager("DialogManager3", TManagerType::dmDuringCopyFiles);
  // A real object of another parameter class, so that the type check is tested as well as the null
  // check.
  model::TMessageParameter wrong("text");
  struct TCase {
    int32_t call;
    base::TPersistent* po;
    const char* message;
  };
  const TCase cases[] = {
      {model::ccFileStatus, nullptr, "DialogManager3 got a nil PO parameter"},
      {model::ccDownloadStatus, nullptr, "DialogManager3 got a nil PO parameter"},
      {model::ccFileStatus, &wrong,
       "The PO object passed to DialogManager3 is not a TFileStatusParameter object"},
      {model::ccDownloadStatus, &wrong,
       "The PO object passed to DialogManager3 is not a TDownloadStatusParameter object"},
  };
  for (const TCase& c : cases) {
    try {
      manager->HandleComponentCall(&project.Installer(), c.call, c.po);
      // ADD_FAILURE records the failure and lets the loop go on to the remaining cases, which FAIL
      // would cut off.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const base::IException& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST_F(DialogManagerTest, DialogListsAndLookUps) {
  auto* manager = AddManager("DialogManager", TManagerType::dmBeforeInstall);
  try {
    manager->AddDialog(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const base::IException& error) {
    EXPECT_STREQ(error.what(), "Cannot add a NIL Dialog to the Dialog Manager DialogManager");
  }
  auto* page = AddPage("Page", manager, 10);
  // Setting the page's manager has put it into the list. It stands there alone, so the refused
  // null left no entry behind.
  EXPECT_EQ(manager->Dialogs(), (std::vector<ui::TCustomBaseInstallDlg*>{page}));
  // A manager outside the installer is not found; one inside is.
  auto* outside = new TDialogManager(&project.Root());
  outside->SetManagerType(TManagerType::dmReboot);
  EXPECT_EQ(ui::FindDialogManager(TManagerType::dmReboot), nullptr);
  EXPECT_EQ(ui::FindDialogManager(TManagerType::dmBeforeInstall), manager);
  // Destroying the manager clears the component's reference; destroying the component takes it
  // out of the manager's dialogs.
  auto* second = AddPage("Second", manager, 20);
  delete second;
  EXPECT_EQ(manager->Dialogs(), (std::vector<ui::TCustomBaseInstallDlg*>{page}));
  // The page component is still alive here, so a stale pointer to its manager would show in the
  // next check.
  delete manager;
  EXPECT_EQ(page->DialogManager(), nullptr);
}

TEST_F(DialogManagerTest, OperationsWithoutTheirObjectFailNamingIt) {
  auto* page = AddPage("Page", AddManager("DialogManager", TManagerType::dmBeforeInstall), 10);
  try {
    // The manager has not been executed, so the page component has no window yet and Dialog() is
    // null.
    page->AssignDialogProperties();
    ADD_FAILURE() << "no error";
  } catch (const base::IException& error) {
    EXPECT_STREQ(error.what(), "Cannot AssignDialogProperties for Page because the Dialog is Nil");
  }
  // No owner is given, so the test itself has to delete the frame.
  std::unique_ptr<TBaseFormContainer> frame(new TBaseFormContainer(nullptr));
  try {
    // The frame takes its pages from the current dialog manager, which is set only during Execute.
    // The manager created above exists but is not running, so it does not count.
    frame->LoadPages();
    ADD_FAILURE() << "no error";
  } catch (const base::IException& error) {
    EXPECT_STREQ(error.what(), "The current dialog manager is not defined");
  }
}

TEST(DialogRegistryTest, ReadingAnEntryOutsideThePageRegistryFails) {
  dialogtest::TDialogProject project;
  project.Add<TTestPageDlg>("Page");
  try {
    // Valid indexes run from 0 to Count() - 1, so Count() is the first one outside. With 4
    // entries, index 4 must fail and the message must name 4.
    ui::BIFEntry(ui::BIFList()->Count());
    ADD_FAILURE() << "no error";
  } catch (const base::IException& error) {
    EXPECT_EQ(error.Message(),
              std::to_string(ui::BIFList()->Count()) + " is an invalid index in the BIFList");
  }
}

TEST(PlaceWindowTest, NinePositionsOnTheExampleScreen) {
  struct TCase {
    TTarvenicDialogPosition position;
    int left;
    int top;
  };
  // 1024 x 768 screen, 478 x 395 window, caption 18, offsets 10 and 20; the centre row's top is
  // round(186.5) + 20, rounded to even.
  const TCase cases[] = {
      {TTarvenicDialogPosition::vdpCenterLeft, 10, 206},
      {TTarvenicDialogPosition::vdpCenter, 283, 206},
      {TTarvenicDialogPosition::vdpCenterRight, 536, 206},
      {TTarvenicDialogPosition::vdpBottomLeft, 10, 335},
      {TTarvenicDialogPosition::vdpBottomCenter, 283, 335},
      {TTarvenicDialogPosition::vdpBottomRight, 536, 335},
      {TTarvenicDialogPosition::vdpTopLeft, 10, 20},
      {TTarvenicDialogPosition::vdpTopCenter, 283, 20},
      {TTarvenicDialogPosition::vdpTopRight, 536, 20},
  };
  for (const TCase& c : cases) {
    // The left column is the offset itself, 10; the centre is (1024 - 478) / 2 + 10 = 283; the
    // right is 1024 - 478 - 10 = 536, with the offset counted inwards. The bottom row also gives
    // up the caption height: 768 - 395 - 18 - 20 = 335.
    const ui::TScreenPlace place = ui::PlaceWindow(c.position, 10, 20, 478, 395, 1024, 768, 18);
    EXPECT_EQ(place.left, c.left) << static_cast<int>(c.position);
    EXPECT_EQ(place.top, c.top) << static_cast<int>(c.position);
  }
  // Halves go to the even neighbour: 273.5 and 274.5 both give 274.
  EXPECT_EQ(ui::PlaceWindow(TTarvenicDialogPosition::vdpCenter, 0, 0, 477, 100, 1024, 768, 18).left, 274);
  // (1024 - 475) / 2 is 274.5, and the width of 477 above gives 273.5. Cutting off would turn the
  // first into 273, and rounding halves up would turn this one into 275, so only the pair together
  // pins the rule down.
  EXPECT_EQ(ui::PlaceWindow(TTarvenicDialogPosition::vdpCenter, 0, 0, 475, 100, 1024, 768, 18).left, 274);
}

TEST_F(DialogManagerTest, TheFrameWindowTakesTheManagersSizeAndPlace) {
  // Fixes the screen size, so the result does not depend on the machine. The numbers are those of
  // PlaceWindowTest, whose bottom right case gives the expected 536 and 335.
  forms::Screen().SetMetricsOverride(forms::TScreenMetrics{1024, 768, 18, 17});
  auto* manager = AddManager("DialogManager", TManagerType::dmBeforeInstall);
  manager->SetPosition(TTarvenicDialogPosition::vdpBottomRight);
  manager->SetRelativeLeftOffset(10);
  manager->SetRelativeTopOffset(20);
  AddPage("Page", manager, 10);
  forms::TRect bounds{};
  forms::TRect page{};
  forms::TRect panel{};
  TModalHandlerScope scope([&](forms::TForm& form) {
    bounds = form.BoundsRect();
    page = Frame(form).Pages(0)->BoundsRect();
    panel = Frame(form).DisplayPanel()->BoundsRect();
    FinishWizard(form);
  });
  manager->Execute();
  // Screen() is shared with the other tests, so the override is removed as soon as the wizard is
  // done. The checks below use only the copied rectangles.
  forms::Screen().SetMetricsOverride(std::nullopt);
  EXPECT_EQ(bounds.Left, 536);
  EXPECT_EQ(bounds.Top, 335);
  // The test sets no size, so 478 x 395 is what a manager has by default.
  EXPECT_EQ(bounds.Width(), 478);
  EXPECT_EQ(bounds.Height(), 395);
  EXPECT_EQ(page, panel);
}

}  // namespace
