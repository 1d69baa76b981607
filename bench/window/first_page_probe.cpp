#include "first_page_probe.h"

#include "first_frame.h"

#include "ui/compact_tab_style.h"
#include "ui/fonts.h"
#include "ui/form_fonts.h"
#include "ui/inset_captions.h"
#include "ui/startup.h"
#include "ui/teaching/teaching_texts.h"
#include "ui_ts1.h"
#include "ui_unitmrt.h"

#include <QApplication>
#include <QStyle>
#include <QTabBar>

int FirstPageProbe(int argc, char* argv[]) {
    QApplication app(argc, argv);
    PrepareApplication(app);
    QWidget window;
    InstallFontSubstitutions();
    window.setFont(QFont(QStringLiteral("Segoe UI"), 9));
    Ui::TForm1 frame;
    frame.setupUi(&window);
    window.setFixedSize(1080, 699);
    FitHeading(frame.Label1);
    auto* tabStyle = new CompactTabStyle(QApplication::style()->name());
    tabStyle->setParent(frame.PageControl);
    frame.PageControl->tabBar()->setStyle(tabStyle);
    Ui::NumberSystemsPage firstPage;
    firstPage.setupUi(frame.ts1);
    UseInsetCaptions(frame.ts1);
    UseFormFonts(&window);
    teaching::FillTeachingTexts(&window);
    frame.PageControl->setCurrentIndex(0);

    window.move(51, 3);
    return bench::ShowUntilFirstFrame(window);
}
