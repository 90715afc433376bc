// Writes seed files for the competition-file fuzzer into the directory given.
#include "competition/CompetitionFile.h"
#include "competition/CompetitionSamples.h" // tests/competition

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

// True only when every byte was accepted; a short write counts as a failure.
bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too. The result is not looked at here, since a folder that
    // could not be made shows up when write fails to open its file.
    QDir().mkpath(dir);
    CZudData fresh;
    const auto filled = samples::filledCompetition();
    OleItems objects;
    // fromHex skips the spaces, so ten bytes stand before the class name.
    objects.itemList = QByteArray::fromHex("01000000 FFFF0000 0C00") + "CZudCntrItem";
    CompoundFile::Entry embedding;
    embedding.name = QStringLiteral("Embedding 1");
    embedding.isStorage = true;
    embedding.classId.fill(0x11);
    CompoundFile::Entry ole;
    // The hex escape ends at the O, which is no hex digit, so the name has four characters, the
    // first being character 1.
    ole.name = QStringLiteral("\x01Ole");
    ole.data = QByteArray(20, '\x01');
    // push_back stores a copy, so ole must be complete before it goes into embedding, and
    // embedding before it goes into objects.
    embedding.children.push_back(ole);
    objects.entries.push_back(embedding);

    QByteArray a, b, c;
    // All three are saved in memory first; if one fails, no file is written.
    bool ok = SaveCompetitionToBytes(fresh, OleItems(), a) && SaveCompetitionToBytes(*filled, objects, b) &&
              SaveCompetitionToBytes(*filled, OleItems(), c);
    ok = ok && write(dir + QStringLiteral("/new.qor"), a) && write(dir + QStringLiteral("/objects.qor"), b) &&
         write(dir + QStringLiteral("/filled.qor"), c) &&
         write(dir + QStringLiteral("/flat.qor"), WriteCompetitionStream(*filled, QByteArray()));
    return ok ? 0 : 1;
}
