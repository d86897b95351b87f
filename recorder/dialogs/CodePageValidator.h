#pragma once

#include <QString>
#include <QStringList>
#include <QValidator>

// Refuses a text that holds a character the code page cannot, unless the
// character is one of `allowed` (a title made from a file's name keeps that
// name's letters), so that what the box shows is what is kept.
class CodePageValidator : public QValidator {
public:
    CodePageValidator(QString allowed, QObject* parent);

    State validate(QString& input, int& pos) const override;
    // The characters of the last text refused that cannot be kept.
    const QStringList& refused() const { return refused_; }

private:
    QString allowed_;
    mutable QStringList refused_;
};

// Characters for a message, apart by spaces; one that shows nothing (a space
// or a control character) as its number, "U+200B".
QString shownCharacters(const QStringList& characters);
