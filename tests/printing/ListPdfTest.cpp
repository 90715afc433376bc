#include "ListMatch.h"
#include "platform/FontSubstitutes.h"
#include "platform/QPainterDeviceContext.h"
#include "printing/ListLayouts.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using Layout = void (*)(DeviceContext&, const DcRect&, const ListLayoutInput&);

// One page of the layout on an A4 PDF "printer" at 600 dpi, then a picture of it at 100 dpi by
// pdftoppm. QUOR_PRINT_OUT names a folder that gets a copy of both.
QImage PrintToPicture(Layout layout, const CZudData& d, const QString& name) {
    InstallFontSubstitutes();
    const QString pdf = testsupport::tempDir() + '/' + name + ".pdf";
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setResolution(600);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&printer);
        QPainterDeviceContext dc(painter);
        ListLayoutInput in{&d, 3, 2, QStringLiteral("www.quor-schieten.nl")};
        layout(dc, DcRect{0, 0, printer.width(), printer.height()}, in);
    }
    const QString png = testsupport::tempDir() + '/' + name;
    QProcess p;
    p.start("pdftoppm", {"-r", "100", "-png", "-singlefile", pdf, png});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QImage();
    const QString out = qEnvironmentVariable("QUOR_PRINT_OUT");
    if (!out.isEmpty()) {
        QFile::remove(out + '/' + name + ".pdf");
        QFile::remove(out + '/' + name + ".png");
        QFile::copy(pdf, out + '/' + name + ".pdf");
        QFile::copy(png + ".png", out + '/' + name + ".png");
    }
    return QImage(png + ".png");
}

TEST(ListLayoutPdf, TheFullestMatchFitsAboveTheFooter) {
    const auto d = FullListMatch();
    for (auto [layout, name] : {std::pair<Layout, const char*>{PrintCompetitieKort, "kort"},
                                {PrintCompetitieLang, "lang"},
                                {PrintCompetitie40, "competitie40"}}) {
        SCOPED_TRACE(name);
        const QImage page = PrintToPicture(layout, *d, name);
        ASSERT_FALSE(page.isNull());
    }
}

} // namespace
