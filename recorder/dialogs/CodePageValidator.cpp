/*
 * A Qt validator that refuses text holding characters the code page lacks, except those in an
 * allowed set. It records what it refused for a hint. A helper formats characters for a message
 * and writes invisible ones as code points.
 */
#include "dialogs/CodePageValidator.h"

#include <utility>

#include "common/CodePage.h"

CodePageValidator::CodePageValidator(QString allowed, QObject* parent)
    : QValidator(parent), allowed_(std::move(allowed)) {}

QValidator::State CodePageValidator::validate(QString& input, int& pos) const {
    (void)pos;
    QStringList lost = pelomar::notInCodePage(input);
    // Allowed characters count as keepable even though the code page lacks them.
    lost.removeIf([this](const QString& letter) { return allowed_.contains(letter); });
    if (lost.isEmpty()) return Acceptable;
    // `refused_` is only overwritten on refusal, so after accepted input it still holds the last
    // refused characters.
    refused_ = std::move(lost);
    return Invalid;
}

QString shownCharacters(const QStringList& characters) {
    QStringList shown;
    for (const QString& letter : characters) {
        // Only the first code point of each entry is examined; an empty entry yields code 0.
        const char32_t code = letter.toUcs4().value(0);
        const bool visible =
            QChar::isPrint(code) && !QChar::isSpace(code) && QChar::category(code) != QChar::Other_Format;
        // For example, code 0x9 (a tab) is shown as "U+0009", padded to four hex digits, and
        // 0x200B as "U+200B".
        shown.append(visible ? letter
                             : QStringLiteral("U+%1").arg(QString::number(static_cast<uint>(code), 16).toUpper(), 4,
                                                          QLatin1Char('0')));
    }
    return shown.join(QLatin1Char(' '));
}
