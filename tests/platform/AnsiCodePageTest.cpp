// The program's code page for plain-text files: every letter outside Windows-1252 by one rule, its
// base letter where it has one, '?' otherwise; one byte per character.
#include "platform/AnsiCodePage.h"

#include <gtest/gtest.h>

TEST(AnsiCodePage, LettersOutsideTheCodePageBecomeTheirBaseLetterOrAQuestionMark) {
    struct Case {
        const char* text; // UTF-8
        QByteArray bytes;
    };
    const Case cases[] = {
        // Polish: decomposable and not (ł Ł); ó has its own byte.
        {"Łukasz Żółkiewski", QByteArray("Lukasz Z\xf3lkiewski")},
        {"ąćęłńśźż ĄĆĘŁŃŚŹŻ", QByteArray("acelnszz ACELNSZZ")},
        // Turkish: ş ğ İ decompose, ı does not; ü ç ö have bytes of their own.
        {"Şükrü Yılmaz Ğ İ ı", QByteArray("S\xfckr\xfc Yilmaz G I i")},
        // Croatian, Maltese, Sami, Lappish, Catalan and others that Unicode keeps whole.
        {"đĐ ħĦ ŧŦ ŀĿ ŋŊ ĸ ŉ ƚ ȼ ɇ", QByteArray("dD hH tT lL nN k n l c e")},
        // Letters of the code page stay themselves, the sharp s and the Nordic letters among them.
        {"ß øØ æÆ ðÐ þÞ œŒ šŠ žŽ ÿŸ", QByteArray("\xdf \xf8\xd8 \xe6\xc6 \xf0\xd0 \xfe\xde \x9c\x8c \x9a\x8a \x9e\x8e \xff\x9f")},
        // Vietnamese stacks of marks; a letter typed as base and mark is composed first.
        {"Nguyễn ơ ư", QByteArray("Nguyen o u")},
        {"e\xcc\x81 n\xcc\x83 l\xcc\xa7", QByteArray("\xe9 \xf1 l")},
        // No Latin base letter, or not a letter at all: '?', one per character.
        {"Ωμέγα Иван ə ẞ 😀 ﬁ", QByteArray("????? ???? ? ? ? ?")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(AnsiCodePage::EncodeWithBaseLetters(text), c.bytes);
    }
}

TEST(AnsiCodePage, EveryByteOfTheCodePageEncodesAsItself) {
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(AnsiCodePage::EncodeWithBaseLetters(AnsiCodePage::Decode(all)), all);
}
