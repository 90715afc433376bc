#pragma once

#include "platform/DateTime.h"

#include <QByteArray>
#include <QString>
#include <vector>

class CZudData;

// The competition as the results service takes it: an XML document of one element per line, each
// line a tab, the element and a line feed, no nesting below the root <zud>. The service tells
// participants and shots apart by the order of the lines alone.

// What the document's header holds beside the record.
struct PublishHeader {
    bool showIndex = true;
    QString language; // string 32798
    QString version;  // the program version text
    COleDateTime uploadTime; // SDat
    COleDateTime endDate;    // BisDat; must be valid
    QString email;   // written trimmed
    QString comment; // written trimmed
    int homeWins = 0;
    int visitorWins = 0;
};

// A value as it may go out: the characters XML 1.0 does not allow (the C0 controls other than tab,
// line feed and carriage return, U+FFFE, U+FFFF) are left out, and tab, line feed and carriage
// return become blanks, so that a value never splits its element over two lines.
QString CleanPublishText(const QString& text);
// Leading and trailing space, tab, line feed, vertical tab, form feed and carriage return removed;
// other white space (a no-break space) is kept.
QString TrimPublishBlanks(const QString& text);

// A cleaned text as the declared ISO-8859-1 holds it: the five predefined entities for & < > " ',
// a character beyond ISO-8859-1 as a numeric character reference, so nothing typed is lost.
QByteArray XmlText(const QString& text);
// A cleaned text for the form values other than the document: Latin-1 with numeric character
// references, "&" itself as a reference so that a typed reference comes back as typed.
QByteArray Latin1WithReferences(const QString& text);
// Numeric character references (&#nnn; and &#xhh;) of a Latin-1 text back into characters.
QString DecodeLatin1WithReferences(const QByteArray& bytes);

// The document cut into the pieces of one upload: a piece ends after a shot's five lines once the
// text held passes 5,000 characters; the last piece ends with the root end tag (alone when the cut
// came right after the last shot).
std::vector<QByteArray> PublishXmlChunks(const CZudData& data, const PublishHeader& header);
// The whole document (the chunks joined).
QByteArray PublishXml(const CZudData& data, const PublishHeader& header);

inline constexpr int kPublishChunkThreshold = 5000;
