// Qt's notes of a script no installed font covers: recognised, and said as one line.

#include "app/qt_messages.h"

#include <gtest/gtest.h>

using namespace velmar;

namespace {

// One message as Qt's message handler would receive it, and whether isMissingScriptNote must
// recognise it.
struct NoteRow {
    const char *name;
    QtMsgType type;
    // nullptr is a message without a category; such a message must not be recognised.
    const char *category;
    const char *message;
    bool note;
};

// The rows isolate each condition in turn. The text may start with spaces and name any font, even
// an empty one. A different warning text, a warning in another category, a non-warning type or a
// missing category each makes the answer false.
const NoteRow kNotes[] = {
    {"font-database", QtWarningMsg, "qt.text.font.db", "OpenType support missing for \"DejaVu Sans\", script 12", true},
    {"default-category-indented", QtWarningMsg, "default", "  OpenType support missing for \"\", script 16", true},
    {"other-warning-kept", QtWarningMsg, "default", "QXcbConnection: XCB error: 3 (BadWindow)", false},
    {"other-font-warning-kept", QtWarningMsg, "qt.text.font.db", "QFontDatabase: Cannot find font directory", false},
    {"other-category-kept", QtWarningMsg, "qt.qpa.xcb", "OpenType support missing for \"X\", script 12", false},
    {"not-a-warning", QtCriticalMsg, "default", "OpenType support missing for \"X\", script 12", false},
    {"no-category", QtWarningMsg, nullptr, "OpenType support missing for \"X\", script 12", false},
};

} // namespace

TEST(QtMessages, OnlyTheNotesOfAMissingScriptAreRecognised)
{
    for (const NoteRow &row : kNotes) {
        SCOPED_TRACE(row.name);
        // The UTF-8 text is turned into a QString before the check; SCOPED_TRACE names the row
        // that fails.
        EXPECT_EQ(isMissingScriptNote(row.type, row.category, QString::fromUtf8(row.message)), row.note);
    }
}
