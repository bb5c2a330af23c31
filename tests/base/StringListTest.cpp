/*
 * Exercises TStringList: editing by index, sorting, duplicates, text conversion, name=value lines,
 * assignment, change notification and the published Strings property. TRecordingList overrides the
 * two change points and logs them, so tests can see how many changes an operation reports and what
 * the list held at that time. ExpectListError checks both that an operation fails and the exact
 * message. Several tests edit one list step by step, so an expected value depends on the steps
 * before it.
 */
#include "base/StringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ClassInfo.h"
#include "base/Exceptions.h"

namespace {

using base::TDuplicates;
using base::TStringList;
using Texts = std::vector<std::string>;

// A normal return is recorded as a failure. An exception of another type is not caught here and
// fails the calling test.
template <class F>
void ExpectListError(F action, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "no error, expected: " << message;
  } catch (const base::EStringListError& error) {
    EXPECT_EQ(error.Message(), message);
  }
}

void Fill(TStringList& list, const Texts& texts) {
  for (const auto& text : texts) list.Add(text);
}

// Records the change points in order, and the list's contents when Changed ran (what a derived
// list that re-parses its lines would see).
class TRecordingList : public TStringList {
 public:
  // One "<" for a Changing and one ">" for a Changed, so "<><>" stands for two separate changes.
  std::string log;
  Texts seenAtChange;

 protected:
  void Changing() override {
    log += "<";
    TStringList::Changing();
  }
  void Changed() override {
    log += ">";
    // A copy, taken before the inherited call, so what is stored is the state at the moment
    // Changed began.
    seenAtChange = Items();
    TStringList::Changed();
  }
};

TEST(StringListTest, EditsKeepTextsAndObjectsTogether) {
  // These serve just as two distinct addresses to attach; their contents play no part.
  TStringList owner1, owner2;
  TStringList list;
  EXPECT_EQ(list.Add("a"), 0);
  EXPECT_EQ(list.AddObject("b", &owner1), 1);
  list.Insert(0, "first");
  // Index 3 equals the count at this point, so the text goes to the end.
  list.InsertObject(3, "last", &owner2);
  EXPECT_EQ(list.Items(), (Texts{"first", "a", "b", "last"}));
  EXPECT_EQ(list.Objects(0), nullptr);
  EXPECT_EQ(list.Objects(2), &owner1);

  // Takes "b" out and puts it in at 0, shifting the texts between; its object travels with it.
  list.Move(2, 0);
  EXPECT_EQ(list.Items(), (Texts{"b", "first", "a", "last"}));
  EXPECT_EQ(list.Objects(0), &owner1);
  // The target index is the final position: "b" ends at 3, the last place of four.
  list.Move(0, 3);
  EXPECT_EQ(list.Items(), (Texts{"first", "a", "last", "b"}));
  EXPECT_EQ(list.Objects(3), &owner1);
  // Swaps two entries with their objects and leaves those between where they were, unlike Move.
  list.Exchange(2, 0);
  EXPECT_EQ(list.Items(), (Texts{"last", "a", "first", "b"}));
  EXPECT_EQ(list.Objects(0), &owner2);

  list.Put(1, "A");
  list.PutObject(1, &owner2);
  EXPECT_EQ(list[1], "A");
  EXPECT_EQ(list.Strings(1), "A");
  EXPECT_EQ(list.Objects(1), &owner2);
  list.Delete(0);
  EXPECT_EQ(list.Items(), (Texts{"A", "first", "b"}));
  EXPECT_EQ(list.Objects(2), &owner1);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringListTest, IndexesOutOfBoundsRaiseWithoutChangingTheList) {
  TStringList list;
  Fill(list, {"a", "b"});
  ExpectListError([&] { (void)list[2]; }, "List index out of bounds (2)");
  ExpectListError([&] { (void)list.Strings(-1); }, "List index out of bounds (-1)");
  ExpectListError([&] { list.Put(2, "x"); }, "List index out of bounds (2)");
  ExpectListError([&] { (void)list.Objects(5); }, "List index out of bounds (5)");
  ExpectListError([&] { list.PutObject(-1, nullptr); }, "List index out of bounds (-1)");
  ExpectListError([&] { list.Insert(3, "x"); }, "List index out of bounds (3)");
  ExpectListError([&] { list.Delete(2); }, "List index out of bounds (2)");
  // For calls with two indexes the message names the one that is out of range, here the target.
  ExpectListError([&] { list.Move(0, 2); }, "List index out of bounds (2)");
  ExpectListError([&] { list.Move(-1, 0); }, "List index out of bounds (-1)");
  ExpectListError([&] { list.Exchange(0, 2); }, "List index out of bounds (2)");
  ExpectListError([&] { (void)list.Names(2); }, "List index out of bounds (2)");
  // Checked once after all the failing calls, so a partial edit by any of them would show.
  EXPECT_EQ(list.Items(), (Texts{"a", "b"}));
  list.Insert(2, "end");  // the position after the last is a valid place to insert
  EXPECT_EQ(list.Items(), (Texts{"a", "b", "end"}));
}

TEST(StringListTest, SortIgnoresAsciiCaseByDefaultAndIsStable) {
  TStringList owner;
  TStringList list;
  Fill(list, {"delta", "Bravo", "alpha", "BRAVO", "charlie", "bravo"});
  // Marks one of the three texts that are equal when case is ignored. After sorting it must still
  // be attached to "Bravo", ahead of "BRAVO" and "bravo" as they were added.
  list.PutObject(1, &owner);
  list.Sort();
  EXPECT_EQ(list.Items(), (Texts{"alpha", "Bravo", "BRAVO", "bravo", "charlie", "delta"}));
  EXPECT_EQ(list.Objects(1), &owner);
  EXPECT_EQ(list.IndexOf("CHARLIE"), 4);
  EXPECT_EQ(list.IndexOf("echo"), -1);

  list.SetCaseSensitive(true);
  list.Sort();
  // Compared by character code, capitals come before small letters, so "Bravo" now precedes
  // "alpha".
  EXPECT_EQ(list.Items(), (Texts{"BRAVO", "Bravo", "alpha", "bravo", "charlie", "delta"}));
  EXPECT_EQ(list.IndexOf("CHARLIE"), -1);
  EXPECT_EQ(list.IndexOf("bravo"), 3);
}

TEST(StringListTest, SortedListsPlaceAddedTextsAndApplyTheDuplicatesRule) {
  TStringList list;
  Fill(list, {"m", "c", "x"});
  // Turning sorting on orders the texts already present, and from then on Add returns the place it
  // chose.
  list.SetSorted(true);
  EXPECT_EQ(list.Items(), (Texts{"c", "m", "x"}));
  EXPECT_EQ(list.Add("a"), 0);
  EXPECT_EQ(list.Add("p"), 3);
  EXPECT_EQ(list.Add("z"), 5);
  EXPECT_EQ(list.Items(), (Texts{"a", "c", "m", "p", "x", "z"}));

  // dupIgnore, the default: the text already there is the answer.
  EXPECT_EQ(list.Add("M"), 2);
  EXPECT_EQ(list.Count(), 6);

  list.SetDuplicates(TDuplicates::dupError);
  ExpectListError([&] { list.Add("P"); }, "String list does not allow duplicates");
  EXPECT_EQ(list.Count(), 6);

  list.SetDuplicates(TDuplicates::dupAccept);
  // An accepted duplicate goes in front of its equals: "M" takes index 2 from "m", then the second
  // "m" takes it from "M", leaving m, M, m.
  EXPECT_EQ(list.Add("M"), 2);
  EXPECT_EQ(list.Add("m"), 2);
  EXPECT_EQ(list.Items(), (Texts{"a", "c", "m", "M", "m", "p", "x", "z"}));
  int index = -1;
  EXPECT_TRUE(list.Find("M", index));
  EXPECT_EQ(index, 2);  // the first of the equal texts
  EXPECT_FALSE(list.Find("n", index));
  EXPECT_EQ(index, 5);  // where it would go
  EXPECT_FALSE(list.Find("0", index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(list.Find("zz", index));
  // Equal to the count, meaning the text would go after the last one.
  EXPECT_EQ(index, 8);
  EXPECT_EQ(list.IndexOf("X"), 6);
}

TEST(StringListTest, SortedListsRefusePositionalEditsWithoutLosingItems) {
  TStringList list;
  Fill(list, {"b", "a", "c"});
  list.SetSorted(true);
  // Insert, Put and Move choose a position themselves and could break the order. Delete cannot, so
  // it stays allowed below.
  ExpectListError([&] { list.Insert(0, "z"); }, "Operation not allowed on sorted list");
  ExpectListError([&] { list.Put(0, "z"); }, "Operation not allowed on sorted list");
  ExpectListError([&] { list.Move(0, 2); }, "Operation not allowed on sorted list");
  EXPECT_EQ(list.Items(), (Texts{"a", "b", "c"}));
  list.Delete(1);
  EXPECT_EQ(list.Items(), (Texts{"a", "c"}));

  // A list that becomes sorted under another comparison is sorted again.
  TStringList cased;
  Fill(cased, {"b", "B", "a", "A"});
  cased.SetSorted(true);
  EXPECT_EQ(cased.Items(), (Texts{"a", "A", "b", "B"}));
  // Changing the comparison alone must sort again; otherwise lookups would search in an order that
  // no longer holds.
  cased.SetCaseSensitive(true);
  EXPECT_EQ(cased.Items(), (Texts{"A", "B", "a", "b"}));
  EXPECT_EQ(cased.IndexOf("a"), 2);
  // With sorting off, positional edits work again, even where they break the order.
  cased.SetSorted(false);
  cased.Insert(0, "z");
  EXPECT_EQ(cased[0], "z");
}

TEST(StringListTest, TextJoinsLinesWithCrLfAndSplitsOnAnyLineBreak) {
  struct TCase {
    std::string text;
    Texts lines;
  };
  // CR LF is one break, but LF CR is two and leaves an empty line between them. In "a\r\r\nb" the
  // first CR stands alone and the pair follows, again giving one empty line. A break at the very
  // end closes the last line and adds none.
  const TCase cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"\r\n", {""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {std::string("nul\0inside", 10), {std::string("nul\0inside", 10)}},
  };
  TStringList list;
  for (const auto& c : cases) {
    // Makes sure there is something to replace, so leftovers would show in the comparison.
    list.Add("old");
    list.SetText(c.text);
    EXPECT_EQ(list.Items(), c.lines) << c.text;
  }
  list.SetItems({"x", "", "y"});
  // The last line also ends in CR LF, so a list with one empty line and an empty list give
  // different texts.
  EXPECT_EQ(list.Text(), "x\r\n\r\ny\r\n");
  list.Clear();
  EXPECT_EQ(list.Text(), "");
}

TEST(StringListTest, NamesAndValuesReadAndWriteNameValueLines) {
  TStringList list;
  // The first "=" splits a line, so the value of Size is "12=34". A line without one has no name
  // at all, while "=empty name" has an empty name that can be looked up.
  Fill(list, {"Path=C:\\BDE", "plain", "Size=12=34", "=empty name", "path=second"});
  EXPECT_EQ(list.Names(0), "Path");
  EXPECT_EQ(list.Names(1), "");
  EXPECT_EQ(list.Names(2), "Size");
  EXPECT_EQ(list.Values("PATH"), "C:\\BDE");  // the first line of that name, case ignored
  EXPECT_EQ(list.Values("Size"), "12=34");
  EXPECT_EQ(list.Values(""), "empty name");
  EXPECT_EQ(list.Values("plain"), "");
  EXPECT_EQ(list.IndexOfName("plain"), -1);
  EXPECT_EQ(list.IndexOfName("size"), 2);

  // Changes the first line with that name; the later "path=second" is left alone.
  list.SetValues("Path", "D:\\");
  // A name not yet in the list is added as a new line at the end.
  list.SetValues("New", "1");
  // An empty value removes the line, and for a name that is not there, as in the next call,
  // nothing happens.
  list.SetValues("Size", "");
  list.SetValues("Missing", "");
  EXPECT_EQ(list.Items(), (Texts{"Path=D:\\", "plain", "=empty name", "path=second", "New=1"}));
}

TEST(StringListTest, AssignCopiesTextsAndObjectsAndRefusesOtherClasses) {
  TStringList owner;
  TStringList source;
  source.AddObject("b", &owner);
  source.Add("a");
  TStringList target;
  target.Add("old");
  target.Assign(source);
  EXPECT_EQ(target.Items(), (Texts{"b", "a"}));
  EXPECT_EQ(target.Objects(0), &owner);
  // Assigning a list to itself must not clear it before copying from it.
  target.Assign(target);
  EXPECT_EQ(target.Items(), (Texts{"b", "a"}));

  TStringList sorted;
  sorted.SetSorted(true);
  sorted.Assign(source);  // a sorted target keeps its order
  EXPECT_EQ(sorted.Items(), (Texts{"a", "b"}));
  // "b" came first in the source and is second here, so its object had to move with it.
  EXPECT_EQ(sorted.Objects(1), &owner);

  base::TPersistent other;
  try {
    target.Assign(other);
    ADD_FAILURE() << "no error";
  } catch (const base::EConvertError& error) {
    EXPECT_EQ(error.Message(), "Cannot assign a TPersistent to a TStringList");
  }
  // The refused assignment left the earlier contents alone.
  EXPECT_EQ(target.Items(), (Texts{"b", "a"}));
}

TEST(StringListTest, ChangePointsRunAroundEachModificationAndOncePerUpdate) {
  TRecordingList list;
  std::string events;
  list.OnChanging = [&](base::TPersistent* sender) {
    EXPECT_EQ(sender, &list);
    events += "c";
  };
  list.OnChange = [&](base::TPersistent* sender) {
    EXPECT_EQ(sender, &list);
    events += "C";
  };

  list.Add("a");
  list.Insert(0, "b");
  list.Put(0, "c");
  list.PutObject(0, &list);
  list.Exchange(0, 1);
  list.Move(0, 1);
  list.Delete(0);
  list.Sort();
  // Seven edits give seven pairs; the Sort after them adds none.
  EXPECT_EQ(list.log, "<><><><><><><>");  // one item: sorting changes nothing
  EXPECT_EQ(events, "cCcCcCcCcCcCcC");
  EXPECT_EQ(list.seenAtChange, (Texts{"a"}));

  // Failed and empty operations report nothing.
  list.log.clear();
  ExpectListError([&] { list.Delete(3); }, "List index out of bounds (3)");
  // Moving an item to its own place is no change. Of the two Clear calls, the first reports the
  // removal and the second finds the list already empty.
  list.Move(0, 0);
  list.Clear();
  list.Clear();
  EXPECT_EQ(list.log, "<>");

  list.log.clear();
  list.BeginUpdate();
  list.BeginUpdate();
  list.Add("x");
  list.Add("y");
  // Closes the inner of the two nested updates, so the change is still open and ">" has to wait
  // for the outer one.
  list.EndUpdate();
  EXPECT_EQ(list.log, "<");
  EXPECT_EQ(list.UpdateCount(), 1);
  list.EndUpdate();
  list.EndUpdate();  // an unmatched EndUpdate is harmless
  EXPECT_EQ(list.log, "<>");
  EXPECT_EQ(list.UpdateCount(), 0);

  // Whole-list replacements are one change, seen complete.
  for (auto replace : {+[](TStringList& l) { l.SetText("1\r\n2\r\n3"); },
                       +[](TStringList& l) {
                         l.SetItems({"1", "2", "3"});
                       }}) {
    list.log.clear();
    // The unary + turned both lambdas into plain function pointers, as the braced list in the loop
    // needs elements of one type.
    replace(list);
    EXPECT_EQ(list.log, "<>");
    EXPECT_EQ(list.seenAtChange, (Texts{"1", "2", "3"}));
  }
}

TEST(StringListTest, AFailedBatchStillReportsWhatChanged) {
  TRecordingList list;
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::dupError);
  list.Add("old");
  list.log.clear();
  // "a" and "b" go in, the second "a" is refused and "c" is never reached. The old text is gone by
  // then, so the update must be closed and reported even though the error passes through.
  ExpectListError([&] { list.SetItems({"a", "b", "a", "c"}); }, "String list does not allow duplicates");
  EXPECT_EQ(list.log, "<>");
  EXPECT_EQ(list.UpdateCount(), 0);
  EXPECT_EQ(list.seenAtChange, (Texts{"a", "b"}));
}

TEST(StringListTest, PublishesItsLinesAsTheStringsProperty) {
  const base::TPropertyInfo* property = TStringList::StaticClassInfo().FindProperty("strings");
  // Stops the test here, since the following lines dereference the pointer.
  ASSERT_NE(property, nullptr);
  EXPECT_EQ(property->kind, base::TPropertyKind::StringList);
  EXPECT_EQ(TStringList::StaticClassInfo().Name(), "TStringList");
  EXPECT_TRUE(TStringList::StaticClassInfo().InheritsFrom(base::TPersistent::StaticClassInfo()));

  TRecordingList list;
  list.Add("old");
  list.log.clear();
  // Setting through the property replaces all lines as a single change, the same as a direct
  // whole-list call.
  property->set(list, base::TStringListValue{{"C:\\a.dll", "b"}});
  EXPECT_EQ(list.Items(), (Texts{"C:\\a.dll", "b"}));
  EXPECT_EQ(list.log, "<>");
  EXPECT_EQ(property->get(list), base::TPropertyValue(base::TStringListValue{{"C:\\a.dll", "b"}}));
  // TRecordingList has no class info of its own, so it reports the class it derives from.
  EXPECT_EQ(list.ClassName(), "TStringList");
}

}  // namespace
