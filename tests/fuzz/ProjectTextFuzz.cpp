// libFuzzer target: project text of any bytes is read or rejected with EReadError; anything else
// (a crash, a leak, another exception) is a finding. Seed it with a project text, for instance the
// shipped one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ClassBuilder.h"
#include "base/ClassRegistry.h"
#include "base/Component.h"
#include "base/Exceptions.h"
#include "base/ProjectReader.h"
#include "base/ProjectWriter.h"

namespace {

// Without initialisers the values run 0, 1, 2, and the name list below follows the same order, so
// a new kind goes into both at the same place.
enum class TFuzzKind { fkOne, fkTwo, fkThree };
const base::TEnumInfo kKindNames{"TFuzzKind", {"fkOne", "fkTwo", "fkThree"}};

// A class with a property of every kind the reader converts to.
class TFuzzComponent : public base::TComponent {
 public:
  using TComponent::TComponent;
  // Built once, on the first call, and handed out by reference afterwards, so registration and
  // ClassInfo() share one object. The chain starts from TComponent's own class info, and each
  // entry ties a property name in the text to a getter and setter pair below.
  static const base::TClassInfo& StaticClassInfo() {
    static const base::TClassInfo info =
        base::TClassBuilder<TFuzzComponent>("TFuzzComponent", &TComponent::StaticClassInfo())
            .Integer("Number", &TFuzzComponent::Number, &TFuzzComponent::SetNumber)
            .Float("Real", &TFuzzComponent::Real, &TFuzzComponent::SetReal)
            .String("Text", &TFuzzComponent::Text, &TFuzzComponent::SetText)
            .Boolean("Flag", &TFuzzComponent::Flag, &TFuzzComponent::SetFlag)
            .Enumeration("Kind", kKindNames, &TFuzzComponent::Kind, &TFuzzComponent::SetKind)
            .Set("Kinds", kKindNames, &TFuzzComponent::Kinds, &TFuzzComponent::SetKinds)
            .Reference<TComponent>("Link", &TFuzzComponent::Link, &TFuzzComponent::SetLink)
            .StringList("Lines", &TFuzzComponent::Lines, &TFuzzComponent::SetLines)
            .Binary("Data", &TFuzzComponent::Data, &TFuzzComponent::SetData)
            .Creatable()
            .Build();
    return info;
  }
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  int16_t Number() const { return number_; }
  void SetNumber(int16_t number) { number_ = number; }
  double Real() const { return real_; }
  void SetReal(double real) { real_ = real; }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  bool Flag() const { return flag_; }
  void SetFlag(bool flag) { flag_ = flag; }
  TFuzzKind Kind() const { return kind_; }
  void SetKind(TFuzzKind kind) { kind_ = kind; }
  uint8_t Kinds() const { return kinds_; }
  void SetKinds(uint8_t kinds) { kinds_ = kinds; }
  // A plain pointer that this class never deletes; it refers to another component without owning
  // it.
  TComponent* Link() const { return link_; }
  void SetLink(TComponent* link) { link_ = link; }
  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(const std::vector<std::string>& lines) { lines_ = lines; }
  const std::vector<uint8_t>& Data() const { return data_; }
  void SetData(const std::vector<uint8_t>& data) { data_ = data; }

 private:
  // The scalar fields and the pointer start with fixed values, so a text that leaves out a
  // property still gives a defined value to write and compare.
  int16_t number_ = 0;
  double real_ = 0.0;
  std::string text_;
  bool flag_ = false;
  TFuzzKind kind_ = TFuzzKind::fkOne;
  uint8_t kinds_ = 0;
  TComponent* link_ = nullptr;
  std::vector<std::string> lines_;
  std::vector<uint8_t> data_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Comes before the first read, so that the text can name this class. It runs again for each
  // input, always with the same class info object.
  base::RegisterComponentClass(TFuzzComponent::StaticClassInfo());
  // The input has no terminating zero, so its length comes from size; the view copies nothing.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<base::TComponent> root;
  try {
    root.reset(base::ReadComponents(text, nullptr));
  } catch (const base::EReadError&) {
    // A rejected text is a normal result. Only EReadError is caught, so another exception escapes
    // and ends the run.
    return 0;
  }
  // What was read is written back and must read again.
  const std::string written = base::WriteComponents(*root);
  // Outside the try block on purpose: an EReadError here means the reader refuses the writer's own
  // output, and it ends the run as a finding.
  std::unique_ptr<base::TComponent> again(base::ReadComponents(written, nullptr));
  // Compares the two written texts, not the input, which may be laid out differently from what the
  // writer produces.
  if (base::WriteComponents(*again) != written) __builtin_trap();
  return 0;
}
