#include "app/qt_messages.h"

#include <cstring>

namespace velmar {

namespace {

QtMessageHandler g_previous = nullptr;

void filtered(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!isMissingScriptNote(type, context.category, message) && g_previous)
        g_previous(type, context, message);
}

} // namespace

bool isMissingScriptNote(QtMsgType type, const char *category, const QString &message)
{
    // Qt 6.4 writes it as a plain warning (category "default"), later versions in the font database's category.
    const bool fontCategory =
        category && (std::strcmp(category, "qt.text.font.db") == 0 || std::strcmp(category, "default") == 0);
    return type == QtWarningMsg && fontCategory &&
           message.trimmed().startsWith(QLatin1String("OpenType support missing for"));
}

void filterQtMessages()
{
    g_previous = qInstallMessageHandler(filtered);
}

} // namespace velmar
