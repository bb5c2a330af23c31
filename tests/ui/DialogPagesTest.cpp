// The wizard pages in their wizards and alone: buttons, texts in Russian from the translator,
// the reboot answer and the side picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DialogTestPages.h"
#include "DialogTestSupport.h"
#include "DialogTestTables.h"
#include "base/Exceptions.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/RadioGroup.h"
#include "ui/BaseFormContainer.h"
#include "ui/DialogManager.h"
#include "ui/InstallResultPages.h"
#include "ui/RebootForm.h"
#include "ui/TranslateControls.h"
#include "ui/WelcomeForm.h"

namespace {

using dialogtest::TModalHandlerScope;
using ui::TBaseFormContainer;
using ui::TDialogManager;
using ui::TManagerType;

// Runs the real page components through the installer's calls and works their windows as a user
// would, by pressing buttons. Send makes a call, the handler in a TModalHandlerScope gets the
// window, checks it and clicks, and the effect shows in the modal result, in the installer's state
// or in an exception that comes out of Send. With a manager the modal window is the frame around
// the page, and CurrentPage picks the page out of it. Without a manager the window is the page
// itself, so CurrentPage does not apply.
class DialogPagesTest : public ::testing::Test {
 protected:
  TDialogManager* AddManager(const std::string& name, TManagerType type) {
    auto* manager = project.Add<TDialogManager>(name);
    manager->SetManagerType(type);
    return manager;
  }
  // A page component of class T for manager (none: the component stands alone).
  template <class T>
  T* AddPage(const std::string& name, TDialogManager* manager) {
    auto* page = project.Add<T>(name);
    page->SetDialogManager(manager);
    return page;
  }
  // No parameter object goes along: the calls that open wizards and single pages here do without
  // one.
  void Send(int32_t call) { project.Installer().SendComponentCall(&project.Installer(), call, nullptr); }

  // Declared before project, so it exists when the components are made and is destroyed only after
  // them.
  std::unique_ptr<ui::TTranslator> translator = dialogtest::MakeDialogTranslator();
  dialogtest::TDialogProject project;
};

// The cast to a reference throws std::bad_cast when the window is not a frame.
TBaseFormContainer& Frame(forms::TForm& form) {
  return dynamic_cast<TBaseFormContainer&>(form);
}

// P may be a base class of the page: TFinishPageForm serves for the completion and the failure
// page alike. The result is the page current at this moment, so it has to be asked for again after
// navigating.
template <class P>
P& CurrentPage(forms::TForm& form) {
  TBaseFormContainer& frame = Frame(form);
  return dynamic_cast<P&>(*frame.Pages(frame.CurrentIndex()));
}

// The form must have a component of this name, and it must be a control; a component of another
// kind makes the cast throw.
std::string Text(const forms::TForm& form, const char* name) {
  return dynamic_cast<const forms::TControl&>(*form.FindComponent(name)).Caption();
}

// Pixel (x, y) of a picture, as 0xRRGGBB.
uint32_t PixelOf(const forms::TBitmap& bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  // GetPixel reads from a device context, so the bitmap is selected into a memory context for the
  // time of the reading.
  HGDIOBJ old = SelectObject(dc, bitmap.Handle());
  const COLORREF colour = GetPixel(dc, x, y);
  // The old object goes back first, so that the bitmap is no longer selected when the context is
  // deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  // A COLORREF keeps red in its lowest byte, the reverse of the result: 0x302010 is taken apart
  // into 0x10, 0x20 and 0x30 and put together as 0x102030.
  return static_cast<uint32_t>(GetRValue(colour)) << 16 | static_cast<uint32_t>(GetGValue(colour)) << 8 |
         GetBValue(colour);
}

TEST_F(DialogPagesTest, TheWelcomePageAloneInItsWizardInRussian) {
  auto* manager = AddManager("DialogManager", TManagerType::dmBeforeInstall);
  AddPage<ui::TWelcomeDlg>("WelcomeDlg", manager);
  bool shown = false;
  TModalHandlerScope scope([&](forms::TForm& form) {
    shown = true;
    auto& page = CurrentPage<ui::TWelcomeForm>(form);
    EXPECT_EQ(form.Caption(), "Добро пожаловать");
    // The page is first and last at once. Back is hidden because nothing comes before it, but Next
    // stays and ends the wizard, unlike on the finish pages.
    EXPECT_FALSE(page.BackBtn->Visible());
    EXPECT_TRUE(page.ProceedBtn->Visible());
    EXPECT_TRUE(page.ProceedBtn->Focused());
    EXPECT_EQ(page.ProceedBtn->Caption(), "Далее >");
    EXPECT_EQ(page.CancelBtn->Caption(), "Отмена");
    EXPECT_EQ(Text(page, "Label1"), "Эта программа установит программное обеспечение на ваш компьютер.");
    EXPECT_EQ(Text(page, "Label3"), "Нажмите «Далее», чтобы продолжить установку.");
    EXPECT_FALSE(page.CancelBtn->Glyph().Empty());
    // Inside the wizard Next goes on through the pages; it does not end the wizard by itself.
    EXPECT_EQ(page.ProceedBtn->ModalResult(), forms::mrNone);
    page.ProceedBtn->Click();
    EXPECT_EQ(form.ModalResult(), forms::mrOk);
  });
  EXPECT_NO_THROW(Send(model::ccBeforeInstallDialogs));
  EXPECT_TRUE(shown);
}

TEST_F(DialogPagesTest, TheWelcomePageAfterAnEarlierPageGoesBackToIt) {
  auto* manager = AddManager("DialogManager", TManagerType::dmBeforeInstall);
  AddPage<ui::TWelcomeDlg>("WelcomeDlg", manager);
  auto* earlier = AddPage<dialogtest::TTestPageDlg>("Earlier", manager);
  // Order 5 puts this page in front although it was registered second; the welcome page keeps its
  // default order.
  earlier->SetOrder(5);
  std::vector<std::string> captions;
  TModalHandlerScope scope([&](forms::TForm& form) {
    captions.push_back(form.Caption());
    Frame(form).NextPage();
    // Fetched only after NextPage, when the welcome page has become the current one. The last line
    // of the handler fetches it again for the same reason.
    auto& page = CurrentPage<ui::TWelcomeForm>(form);
    captions.push_back(form.Caption());
    EXPECT_TRUE(page.BackBtn->Visible());
    page.BackBtn->Click();
    captions.push_back(form.Caption());
    Frame(form).NextPage();
    CurrentPage<ui::TWelcomeForm>(form).ProceedBtn->Click();
  });
  EXPECT_NO_THROW(Send(model::ccBeforeInstallDialogs));
  EXPECT_EQ(captions, (std::vector<std::string>{"Earlier", "Добро пожаловать", "Earlier"}));
}

TEST_F(DialogPagesTest, CancelOnTheWelcomePageEndsTheInstallationWhenConfirmed) {
  auto* manager = AddManager("DialogManager", TManagerType::dmBeforeInstall);
  AddPage<ui::TWelcomeDlg>("WelcomeDlg", manager);
  TModalHandlerScope scope(
      [&](forms::TForm& form) { CurrentPage<ui::TWelcomeForm>(form).CancelBtn->Click(); });
  // The answer to the abort question is not set here: the test installer confirms by default. The
  // exception has to pass through the installer's call to the caller.
  EXPECT_THROW(Send(model::ccBeforeInstallDialogs), base::EAIUserAbort);
  EXPECT_EQ(project.Installer().userAbortQuestions, 1);
}

TEST_F(DialogPagesTest, CompletionAndFailurePagesShowFinishAsTheirWizardsOnlyPage) {
  AddPage<ui::TGoodInstallationDlg>("GoodInstallationDlg",
                                    AddManager("DialogManager1", TManagerType::dmAfterGoodInstall));
  AddPage<ui::TBadInstallationDlg>("BadInstallationDlg",
                                   AddManager("DialogManager2", TManagerType::dmAfterBadInstall));
  std::vector<std::string> seen;
  TModalHandlerScope scope([&](forms::TForm& form) {
    auto& page = CurrentPage<ui::TFinishPageForm>(form);
    seen.push_back(form.Caption());
    // One handler serves both wizards, so the class of the page decides which label holds its main
    // text.
    seen.push_back(Text(page, dynamic_cast<ui::TGoodInstallForm*>(&page) != nullptr ? "Label1" : "TopLabel"));
    EXPECT_FALSE(page.BackBtn->Visible());
    // In a wizard of one page, Finish takes the place of Next and gets the focus.
    EXPECT_FALSE(page.ProceedBtn->Visible());
    EXPECT_TRUE(page.FinishBtn->Visible());
    EXPECT_TRUE(page.FinishBtn->Focused());
    EXPECT_EQ(page.FinishBtn->Caption(), "Готово");
    page.FinishBtn->Click();
  });
  EXPECT_NO_THROW(Send(model::ccAfterGoodInstallDialogs));
  EXPECT_NO_THROW(Send(model::ccAfterBadInstallDialogs));
  EXPECT_EQ(
      seen,
      (std::vector<std::string>{
          "Установка закончена",
          "Программное обеспечение успешно установлено. Вы можете запустить его, щёлкнув по его значку.",
          "Установка не завершена",
          "Программное обеспечение установлено не полностью и не будет правильно работать, если его "
          "запустить."}));
}

TEST_F(DialogPagesTest, TheRebootPageShowsTheFlagAndOnlyTheUsersChoiceChangesIt) {
  AddPage<ui::TRebootDlg>("RebootDlg", AddManager("DialogManager5", TManagerType::dmReboot));
  // shownItem is what the radio group must show on opening: 0 when the flag is set, 1 when it is
  // not. The row {true, 1, 0, false} opens on item 0, the user picks item 1, and the flag ends as
  // false. The two rows with -1 prove that Finish alone leaves the flag as it was.
  struct TCase {
    bool reboot;
    int choice;  // -1: the user only presses Finish
    int shownItem;
    bool after;
  };
  for (const TCase& c : {TCase{true, -1, 0, true}, TCase{false, -1, 1, false}, TCase{true, 1, 0, false},
                         TCase{false, 0, 1, true}}) {
    // Set before the call, since the page takes its first selection from this flag.
    project.Installer().SetReboot(c.reboot);
    // -1 is neither of the two items, so a page that never appears fails the check after the run.
    int shownItem = -1;
    TModalHandlerScope scope([&](forms::TForm& form) {
      auto& page = CurrentPage<ui::TRebootForm>(form);
      shownItem = page.RG->ItemIndex();
      EXPECT_EQ(form.Caption(), "Перезагрузите Windows");
      EXPECT_EQ(page.RG->Items()[0], "Да, перезагрузить Windows сейчас");
      EXPECT_EQ(page.RG->Items()[1], "Нет, я перезагружу Windows позже");
      EXPECT_TRUE(page.FinishBtn->Visible());
      EXPECT_FALSE(page.ProceedBtn->Visible());
      if (c.choice >= 0) {
        page.RG->SetItemIndex(c.choice);
        // Stands for the user's click, which the test reports itself after changing the index.
        page.RGClick();
      }
      page.FinishBtn->Click();
    });
    EXPECT_NO_THROW(Send(model::ccReboot));
    EXPECT_EQ(shownItem, c.shownItem) << c.reboot << " " << c.choice;
    EXPECT_EQ(project.Installer().Reboot(), c.after) << c.reboot << " " << c.choice;
  }
}

TEST_F(DialogPagesTest, APageComponentWithoutManagerShowsItsPageAloneAtItsOwnCall) {
  auto* good = AddPage<ui::TGoodInstallationDlg>("GoodInstallationDlg", nullptr);
  bool before = false;
  bool after = false;
  good->OnBeforeExecute = [&](base::TPersistent*) { before = true; };
  good->OnAfterExecute = [&](base::TPersistent*) { after = true; };
  // The call of the wizard does not show it; its own call does, as an ordinary dialog.
  int shown = 0;
  // The handler captures this by reference, so changing it below makes the second run press Next
  // instead of Finish.
  const char* pressed = "FinishBtn";
  TModalHandlerScope scope([&](forms::TForm& form) {
    ++shown;
    auto& page = dynamic_cast<ui::TGoodInstallForm&>(form);
    EXPECT_EQ(form.Caption(), "Установка закончена");
    EXPECT_EQ(page.FrameWindow(), nullptr);
    EXPECT_FALSE(page.BackBtn->Visible());
    // On its own the page shows Next and Finish together, where its wizard shows Finish alone.
    // Either button must close it without an error.
    EXPECT_TRUE(page.ProceedBtn->Visible());
    EXPECT_TRUE(page.FinishBtn->Visible());
    dynamic_cast<forms::TButton&>(*form.FindComponent(pressed)).Click();
  });
  Send(model::ccAfterGoodInstallDialogs);
  EXPECT_EQ(shown, 0);
  EXPECT_NO_THROW(Send(model::ccGoodInstall));
  pressed = "ProceedBtn";
  EXPECT_NO_THROW(Send(model::ccGoodInstall));
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(before);
  EXPECT_TRUE(after);
  EXPECT_EQ(good->Dialog(), nullptr);
}

TEST_F(DialogPagesTest, AStandalonePageClosedThroughItsSystemMenuEndsTheInstallation) {
  AddPage<ui::TWelcomeDlg>("WelcomeDlg", nullptr);
  // A wizard's frame window refuses Close, but a single page accepts it, and the call then ends
  // with the same exception as a confirmed Cancel.
  TModalHandlerScope scope([&](forms::TForm& form) { form.Close(); });
  EXPECT_THROW(Send(model::ccWelcome), base::EAIUserAbort);
}

TEST_F(DialogPagesTest, AComponentsThemePictureReplacesTheInstallersOnItsPage) {
  project.Installer().themeBitmap = dialogtest::SolidBitmap(117, 290, 0x102030);
  auto* manager = AddManager("DialogManager", TManagerType::dmBeforeInstall);
  auto* welcome = AddPage<ui::TWelcomeDlg>("WelcomeDlg", manager);
  uint32_t pixel = 0;
  TModalHandlerScope scope([&](forms::TForm& form) {
    auto& page = CurrentPage<ui::TWelcomeForm>(form);
    // The point (5, 5) lies inside both pictures used here, 117 x 290 and 60 x 60.
    pixel = PixelOf(page.ThemeBitmap->Picture().Bitmap(), 5, 5);
    page.ProceedBtn->Click();
  });
  Send(model::ccBeforeInstallDialogs);
  EXPECT_EQ(pixel, 0x102030U);
  forms::TBitmap own;
  own.LoadFromData(dialogtest::SolidBitmap(60, 60, 0xC08040));
  // Set between two runs, so the second wizard has to take the picture anew. The installer's
  // picture is still there, and the component's own must win over it.
  welcome->SetThemeBitmap(own);
  Send(model::ccBeforeInstallDialogs);
  EXPECT_EQ(pixel, 0xC08040U);
}

TEST_F(DialogPagesTest, ATextWithoutARussianRowStaysEnglish) {
  auto* manager = AddManager("DialogManager", TManagerType::dmBeforeInstall);
  AddPage<ui::TWelcomeDlg>("WelcomeDlg", manager);
  // Leaves a single row in the Russian table, so Next is still translated while Cancel and Label3
  // find nothing. The fallback to English works text by text, not for the language as a whole.
  translator->FindLanguage(ui::TVornLanguage::vlRussian)->Strings().SetItems({"5;Далее >"});
  TModalHandlerScope scope([&](forms::TForm& form) {
    auto& page = CurrentPage<ui::TWelcomeForm>(form);
    EXPECT_EQ(page.ProceedBtn->Caption(), "Далее >");
    EXPECT_EQ(page.CancelBtn->Caption(), "Cancel");
    EXPECT_EQ(Text(page, "Label3"), "Click Next to continue with the installation.");
    page.ProceedBtn->Click();
  });
  Send(model::ccBeforeInstallDialogs);
}

}  // namespace
