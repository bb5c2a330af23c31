/*
 * Supplies the classes that project text names in the tests, with published properties that cover
 * integers, strings, floats, booleans, sets, enumerations, references, string lists, binary data
 * and nested objects. Such a class describes itself in a static class info built on first use, and
 * the reader and writer reach its fields through the getters and setters listed there. Loaded and
 * the Width setter append to one shared log, so a test can check the order in which a read did its
 * work. RegisterTestClasses has to run before text that names these classes is read, and it also
 * empties the log.
 */
#pragma once

// Small component classes that project text in the tests creates: a form-like root with a font
// and a picture reached through dotted names, and items that refer to each other.

#include <cstdint>
#include <string>
#include <vector>

#include "base/ClassBuilder.h"
#include "base/ClassRegistry.h"
#include "base/Component.h"
#include "base/Exceptions.h"

namespace projecttest {

using base::TClassBuilder;
using base::TClassInfo;
using base::TComponent;
using base::TPersistent;

// What happened during a read, in order: "Loaded <name>" and the like.
inline std::vector<std::string>& Log() {
  // A local static in an inline function is one object for the whole program, so a test file sees
  // the entries made by components compiled elsewhere. It outlives a single test, which is why it
  // has to be cleared between them.
  static std::vector<std::string> log;
  return log;
}

enum class TFontStyle { fsBold, fsItalic, fsUnderline };
// The position of a name is its bit in a style mask: 0b011 is written as [fsBold, fsItalic]. The
// order must therefore stay that of the enumerators.
inline const base::TEnumInfo kFontStyleNames{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline"}};
enum class TTestAlign { alNone, alTop, alClient };
// Listed in enumerator order, since the value selects the name: alTop is 1 and so is the second
// entry.
inline const base::TEnumInfo kAlignNames{"TTestAlign", {"alNone", "alTop", "alClient"}};
// No enum stands behind these names. The form keeps its options as a plain bit mask, where 1 is
// [opOne] and 5 is [opOne, opThree].
inline const base::TEnumInfo kOptionNames{"TTestOption", {"opOne", "opTwo", "opThree"}};

// Held by value inside the form and reached as Font.Name, Font.Height and Font.Style. It is not
// marked creatable, as text sets its properties but has no need to make one.
class TTestFont : public TPersistent {
 public:
  static const TClassInfo& StaticClassInfo() {
    // Built once, on the first call. Asking for the parent's info in the same expression makes
    // sure the parent's info exists before this one refers to it.
    static const TClassInfo info = TClassBuilder<TTestFont>("TTestFont", &TPersistent::StaticClassInfo())
                                       .String("Name", &TTestFont::Name, &TTestFont::SetName)
                                       .Integer("Height", &TTestFont::Height, &TTestFont::SetHeight)
                                       .Set("Style", kFontStyleNames, &TTestFont::Style, &TTestFont::SetStyle)
                                       .Build();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  int32_t Height() const { return height_; }
  void SetHeight(int32_t height) { height_ = height; }
  // Bit mask over TFontStyle: bit 0 is fsBold, bit 1 fsItalic, bit 2 fsUnderline.
  uint8_t Style() const { return style_; }
  void SetStyle(uint8_t style) { style_ = style; }

 private:
  std::string name_;
  int32_t height_ = 0;
  uint8_t style_ = 0;
};

class TTestPicture : public TPersistent {
 public:
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TTestPicture>("TTestPicture", &TPersistent::StaticClassInfo())
            .Binary("Data", &TTestPicture::Data, &TTestPicture::SetData)
            .Build();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  const std::vector<uint8_t>& Data() const { return data_; }
  void SetData(const std::vector<uint8_t>& data) { data_ = data; }

 private:
  std::vector<uint8_t> data_;
};

// Records every Loaded in the log, with its name.
class TLoggingComponent : public TComponent {
 public:
  using TComponent::TComponent;
  void Loaded() override {
    // Logged ahead of the inherited call, so the entry is there even if that call throws.
    Log().push_back("Loaded " + Name());
    TComponent::Loaded();
  }
};

class TTestForm : public TLoggingComponent {
 public:
  using TLoggingComponent::TLoggingComponent;
  static const TClassInfo& StaticClassInfo() {
    // The order of these calls is the order in which the properties appear in written text. The
    // last argument of Scale, Visible and Options is the default, and a value equal to its default
    // is left out when writing. These defaults must agree with the field initialisers below, or a
    // fresh form would no longer be written as an empty object.
    static const TClassInfo info =
        TClassBuilder<TTestForm>("TTestForm", &TComponent::StaticClassInfo())
            .Integer("Left", &TTestForm::Left, &TTestForm::SetLeft)
            .String("Caption", &TTestForm::Caption, &TTestForm::SetCaption)
            .Float("Scale", &TTestForm::Scale, &TTestForm::SetScale, 1.0)
            .Boolean("Visible", &TTestForm::Visible, &TTestForm::SetVisible, true)
            .Object("Font", &TTestForm::Font)
            .Set("Options", kOptionNames, &TTestForm::Options, &TTestForm::SetOptions, 1)
            .StringList("Lines", &TTestForm::Lines, &TTestForm::SetLines)
            .Object("Picture", &TTestForm::Picture)
            .Creatable()
            .Build();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  int32_t Left() const { return left_; }
  void SetLeft(int32_t left) { left_ = left; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  double Scale() const { return scale_; }
  void SetScale(double scale) { scale_ = scale; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // Gives out a mutable reference because Object properties are registered without a setter: the
  // nested object is changed in place and never replaced.
  TTestFont& Font() { return font_; }
  uint32_t Options() const { return options_; }
  void SetOptions(uint32_t options) { options_ = options; }
  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(const std::vector<std::string>& lines) { lines_ = lines; }
  TTestPicture& Picture() { return picture_; }

 private:
  int32_t left_ = 0;
  std::string caption_;
  double scale_ = 1.0;
  bool visible_ = true;
  TTestFont font_;
  // Starts with opOne set, the published default. An empty set therefore differs from the default
  // and has to be written as [].
  uint32_t options_ = 1;
  std::vector<std::string> lines_;
  TTestPicture picture_;
};

// An item that refers to other components. Its setters log whether the loading state was on.
class TTestItem : public TLoggingComponent {
 public:
  using TLoggingComponent::TLoggingComponent;
  static const TClassInfo& StaticClassInfo() {
    // Target accepts any component, while Peer is typed to TTestItem, so the two cover a general
    // and a narrow reference.
    static const TClassInfo info =
        TClassBuilder<TTestItem>("TTestItem", &TComponent::StaticClassInfo())
            .Reference<TComponent>("Target", &TTestItem::Target, &TTestItem::SetTarget)
            .Reference<TTestItem>("Peer", &TTestItem::Peer, &TTestItem::SetPeer)
            .Integer("Width", &TTestItem::Width, &TTestItem::SetWidth)
            .Float("Ratio", &TTestItem::Ratio, &TTestItem::SetRatio)
            .Enumeration("Align", kAlignNames, &TTestItem::Align, &TTestItem::SetAlign)
            .String("Code", &TTestItem::Code, &TTestItem::SetCode)
            .Creatable()
            .Build();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  TComponent* Target() const { return target_; }
  void SetTarget(TComponent* target) { target_ = target; }
  TTestItem* Peer() const { return peer_; }
  void SetPeer(TTestItem* peer) { peer_ = peer; }
  int16_t Width() const { return width_; }
  void SetWidth(int16_t width) {
    // An entry looks like "Button.Width loading=yes". It uses the name held at this moment, so a
    // Width set before the name is logged with an empty one.
    Log().push_back(Name() + ".Width loading=" + (IsLoading() ? "yes" : "no"));
    width_ = width;
  }
  double Ratio() const { return ratio_; }
  void SetRatio(double ratio) { ratio_ = ratio; }
  TTestAlign Align() const { return align_; }
  void SetAlign(TTestAlign align) { align_ = align; }
  const std::string& Code() const { return code_; }
  // Rejects "bad", as a setter that validates its value would.
  void SetCode(const std::string& code) {
    // Thrown before the assignment, so a rejected value leaves the previous code in place.
    if (code == "bad") throw base::EConvertError("'%s' is not a valid code", {code});
    code_ = code;
  }
  // The code "failload" makes Loaded fail, as a component that checks its settings there would.
  void Loaded() override {
    // Records which target is set at this point, which shows whether references were already
    // connected when Loaded ran; "nil" means none was.
    Log().push_back("Loaded " + Name() + " target=" + (target_ != nullptr ? target_->Name() : "nil"));
    // Comes after the log entry and before the inherited call, so the attempt is recorded but the
    // inherited Loaded is skipped.
    if (code_ == "failload") throw base::EConvertError("Cannot finish loading %s", {Name()});
    TComponent::Loaded();
  }

 protected:
  // Drops the pointers to a component that is being removed, which would otherwise dangle. The two
  // checks are independent because Target and Peer may be the same item.
  void Notification(TComponent* component, base::TOperation operation) override {
    if (operation == base::TOperation::opRemove) {
      if (component == target_) target_ = nullptr;
      if (component == peer_) peer_ = nullptr;
    }
    TComponent::Notification(component, operation);
  }

 private:
  TComponent* target_ = nullptr;
  TTestItem* peer_ = nullptr;
  int16_t width_ = 0;
  double ratio_ = 0.0;
  TTestAlign align_ = TTestAlign::alNone;
  std::string code_;
};

// A class that text may name but not create.
class TTestAbstract : public TComponent {
 public:
  using TComponent::TComponent;
  static const TClassInfo& StaticClassInfo() {
    // Built without Creatable(), the one step that sets it apart from the form and the item.
    static const TClassInfo info =
        TClassBuilder<TTestAbstract>("TTestAbstract", &TComponent::StaticClassInfo()).Build();
    return info;
  }
};

// The writer tests call this before each test, so the same class infos are registered repeatedly.
// Clearing the log last gives the next test an empty one.
inline void RegisterTestClasses() {
  base::RegisterComponentClass(TTestForm::StaticClassInfo());
  base::RegisterComponentClass(TTestItem::StaticClassInfo());
  base::RegisterComponentClass(TTestAbstract::StaticClassInfo());
  Log().clear();
}

}  // namespace projecttest
