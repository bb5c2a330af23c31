// The loader's texts and their table; the user's language is read in UserLanguage.cpp, so that this
// file also builds natively for the fuzz target.
#include "loader/LoaderTexts.h"

#include <cstddef>

#include "base/Format.h"

namespace loader {

namespace {

// Holds one text in both languages. The two strings need the same %s placeholders in the same
// order, because LoaderText fills whichever is chosen from a single argument list.
struct TTextEntry {
  // Not used by the lookup, which goes by position; it is there for EntriesInOrder to compare with
  // the row's index at compile time.
  TLoaderText text;
  const char* english;
  // Goes through base::Widen before it reaches a window or message box, so the literal's bytes
  // must be in the encoding Widen expects.
  const char* russian;
};

// Some rows are whole sentences, others are reasons put into them. For a setup file that is too
// short, tooShort fills the second %s of setupDamaged: "The setup file X is damaged or incomplete:
// it is too short to hold the installer. Please copy or download it again." The outer text brings
// its own full stop there, so a reason must end without one. Nesting can go deeper:
// memberEndsEarly goes into archiveNotUnpacked, and that into setupDamaged.
constexpr TTextEntry kTexts[] = {
    {TLoaderText::caption, "Setup", "Установка"},
    // The user knows the program being unpacked as the setup, not by its file name.
    {TLoaderText::unpacking, "Unpacking the setup program...", "Распаковка программы установки..."},
    {TLoaderText::ownFileNotFound, "The setup program cannot find its own file",
     "Программа установки не может найти свой собственный файл"},
    {TLoaderText::cannotStart, "The setup cannot be started: %s", "Не удаётся начать установку: %s"},
    {TLoaderText::installerNotStarted, "The installer %s cannot be started: %s",
     "Не удаётся запустить программу установки %s: %s"},
    {TLoaderText::noTempDirectory, "The temporary directory of Windows cannot be found: %s",
     "Не удаётся найти временную папку Windows: %s"},
    {TLoaderText::directoryNotCreated, "A directory for the installer cannot be created in %s: %s",
     "Не удаётся создать папку для программы установки в %s: %s"},
    {TLoaderText::everyNameTaken, "every name tried exists", "все испробованные имена уже заняты"},
    {TLoaderText::cannotUnpackInto, "The installer cannot be unpacked into %s: %s",
     "Не удаётся распаковать программу установки в %s: %s"},
    {TLoaderText::diskFull, "the disk is full", "диск заполнен"},
    {TLoaderText::setupDamaged,
     "The setup file %s is damaged or incomplete: %s. Please copy or download it again.",
     "Файл установки %s повреждён или неполон: %s. Скопируйте или загрузите его заново."},
    {TLoaderText::setupUnreadable, "The setup file %s cannot be read: %s",
     "Не удаётся прочитать файл установки %s: %s"},
    {TLoaderText::archiveFileUnreadable, "The installer's archive %s cannot be read: %s",
     "Не удаётся прочитать архив программы установки %s: %s"},
    {TLoaderText::archiveFileUnchecked, "The installer's archive %s cannot be checked: %s",
     "Не удаётся проверить архив программы установки %s: %s"},
    {TLoaderText::tooShort, "it is too short to hold the installer",
     "он слишком мал, чтобы вместить программу установки"},
    {TLoaderText::endUnreadable, "its end cannot be read", "не удаётся прочитать его конец"},
    {TLoaderText::certificateTableOutside,
     "the certificate table that its security directory names lies outside the file",
     "таблица сертификатов, названная в его каталоге безопасности, выходит за пределы файла"},
    // Bytes after the table are outside what the signature covers.
    {TLoaderText::dataAfterCertificateTable,
     "data follows the certificate table that its security directory names",
     "за таблицей сертификатов, названной в его каталоге безопасности, следуют данные"},
    {TLoaderText::noSignature, "the self-extracting signature is missing",
     "нет подписи самораспаковывающегося файла"},
    {TLoaderText::setupArchiveOutside, "the place of setup.1 lies outside the file",
     "место setup.1 выходит за пределы файла"},
    {TLoaderText::filesArchiveOutside, "the place of files.1 lies outside the file",
     "место files.1 выходит за пределы файла"},
    {TLoaderText::archiveBesideMissing, "%s beside it is missing", "рядом с ним нет %s"},
    {TLoaderText::archiveBesideForeign, "%s beside it is not the one written with it",
     "%s рядом с ним не тот, что был записан вместе с ним"},
    {TLoaderText::archiveHoldsNoFiles, "the installer's archive holds no files",
     "в архиве программы установки нет файлов"},
    {TLoaderText::archiveClaimsVolumeSet, "the installer's archive claims to be a volume set",
     "архив программы установки выдаёт себя за многотомный"},
    {TLoaderText::memberOutside, "the data of %s lies outside the installer's archive",
     "данные %s выходят за пределы архива программы установки"},
    {TLoaderText::archiveUnreadable, "the installer's archive cannot be read (%s)",
     "не удаётся прочитать архив программы установки (%s)"},
    {TLoaderText::archiveNotUnpacked, "the installer's archive cannot be unpacked (%s)",
     "не удаётся распаковать архив программы установки (%s)"},
    {TLoaderText::dataCorrupt, "its compressed data is corrupt", "его сжатые данные повреждены"},
    {TLoaderText::memberEndsEarly, "%s ends early", "%s обрывается раньше времени"},
};

// The table is looked up by position: every text has its entry, in the order of the enumeration.
constexpr bool EntriesInOrder() {
  // The enumerators number from 0 without gaps, so count, the last one, equals the number of texts
  // and must stay last. The loop below cannot notice rows missing at the end of the table; this
  // comparison does.
  if (std::size(kTexts) != static_cast<size_t>(TLoaderText::count)) return false;
  for (size_t i = 0; i < std::size(kTexts); ++i) {
    // With the first two rows swapped, i = 0 would meet unpacking, whose value is 1, and the check
    // would fail.
    if (static_cast<size_t>(kTexts[i].text) != i) return false;
  }
  return true;
}
// A text added to the enumeration without its row, or in another place, stops the build here
// instead of showing the user a wrong message.
static_assert(EntriesInOrder(), "kTexts must hold every TLoaderText once, in the enumeration's order");

}  // namespace

// The result points to a string literal: it stays valid for the whole run and the caller must not
// free it.
const char* LoaderTextIn(TLoaderLanguage language, TLoaderText text) {
  // There is no range check at run time. The text must be a real one: count would index one past
  // the last row.
  const TTextEntry& entry = kTexts[static_cast<size_t>(text)];
  // English is the fallback, so a language added to TLoaderLanguage reads English until it gets a
  // column and a case here.
  return language == TLoaderLanguage::russian ? entry.russian : entry.english;
}

// Asks for the user's language on each call and keeps nothing between calls. The arguments must
// match the placeholders of the text in number and order; a text without placeholders is called
// with the empty default list.
std::string LoaderText(TLoaderText text, std::initializer_list<base::TFormatArg> args) {
  return base::Format(LoaderTextIn(UserLoaderLanguage(), text), args);
}

}  // namespace loader
