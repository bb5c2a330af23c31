/*
 * Passes the class information of the form, the controls and the image list to the class registry
 * one by one. A StaticClassInfo such as TPanel's is built on first use and asks for its parent's
 * by itself, so TWinControl need not be listed ahead. TGroupButton is left out: its group makes
 * it, and it declares no class information of its own.
 */
#include "forms/Registration.h"

#include "base/ClassRegistry.h"
#include "forms/Bevel.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/Image.h"
#include "forms/ImageList.h"
#include "forms/Label.h"
#include "forms/ListView.h"
#include "forms/Memo.h"
#include "forms/PaintBox.h"
#include "forms/Panel.h"
#include "forms/ProgressBar.h"
#include "forms/RadioGroup.h"
#include "forms/TabControl.h"
#include "forms/TreeView.h"

namespace forms {

void RegisterFormsClasses() {
  for (const base::TClassInfo* info :
       {&TForm::StaticClassInfo(), &TPanel::StaticClassInfo(), &TLabel::StaticClassInfo(),
        &TButton::StaticClassInfo(), &TBitBtn::StaticClassInfo(), &TCheckBox::StaticClassInfo(),
        &TRadioGroup::StaticClassInfo(), &TEdit::StaticClassInfo(), &TMemo::StaticClassInfo(),
        &TProgressBar::StaticClassInfo(), &TImage::StaticClassInfo(), &TBevel::StaticClassInfo(),
        &TPaintBox::StaticClassInfo(), &TTabControl::StaticClassInfo(), &TTreeView::StaticClassInfo(),
        &TListView::StaticClassInfo(), &TImageList::StaticClassInfo()}) {
    base::RegisterComponentClass(*info);
  }
}

}  // namespace forms
