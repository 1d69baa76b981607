// The picture box: proportional, centred, transparent around the picture and drawn at
// the device's own resolution.
#include "teaching_fixture.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

/// A picture of 200 x 100 units filled completely, with a half-unit stripe cut out of
/// it at x = 100.5 so that the renderer's resolution shows in the pixels.
constexpr const char* kTwoToOne =
    "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' viewBox='0 0 200 100'>"
    "<rect x='0' y='0' width='100.5' height='100' fill='#000000'/>"
    "<rect x='101' y='0' width='99' height='100' fill='#000000'/>"
    "</svg>";

/// The bounding box of the pixels that are not fully transparent, in device pixels.
QRect OpaqueBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                bounds = bounds.united(QRect(x, y, 1, 1));
            }
        }
    }
    return bounds;
}

QImage Render(SvgPicture& picture, qreal devicePixelRatio) {
    QImage image((QSizeF(picture.size()) * devicePixelRatio).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    picture.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

class TestSvgPicture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void keepsProportions_data();
    void keepsProportions();
    void pictureRectIsCentred();
    void drawsAtDeviceResolution();
    void unreadableSourceShowsNothing();
    void switchCircuitsArePictured();

private:
    QTemporaryDir m_dir;
    QString m_twoToOne;
};

void TestSvgPicture::initTestCase() {
    InstallFontSubstitutions();
    QVERIFY(m_dir.isValid());
    m_twoToOne = m_dir.filePath(QStringLiteral("two_to_one.svg"));
    QFile file(m_twoToOne);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kTwoToOne);
}

void TestSvgPicture::keepsProportions_data() {
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QRect>("expected");

    QTest::newRow("wider box: bars left and right") << QSize(400, 100) << QRect(100, 0, 200, 100);
    QTest::newRow("taller box: bars above and below") << QSize(100, 400) << QRect(0, 175, 100, 50);
    QTest::newRow("same proportions: fills the box") << QSize(300, 150) << QRect(0, 0, 300, 150);
    QTest::newRow("smaller than the picture") << QSize(60, 60) << QRect(0, 15, 60, 30);
}

void TestSvgPicture::keepsProportions() {
    QFETCH(QSize, box);
    QFETCH(QRect, expected);
    SvgPicture picture;
    picture.resize(box);
    picture.setSource(m_twoToOne);
    QVERIFY(picture.hasPicture());
    QCOMPARE(OpaqueBounds(Render(picture, 1.0)), expected);
}

void TestSvgPicture::pictureRectIsCentred() {
    SvgPicture picture;
    picture.setSource(m_twoToOne);
    QCOMPARE(picture.PictureRect(QRectF(10, 20, 400, 100)), QRectF(110, 20, 200, 100));
    QCOMPARE(picture.PictureRect(QRectF()), QRectF());
    QCOMPARE(picture.sizeHint(), QSize(200, 100));
}

void TestSvgPicture::drawsAtDeviceResolution() {
    // At twice the resolution the half-unit gap is exactly one device pixel wide; a
    // picture drawn at the logical resolution and enlarged would smear it over two.
    SvgPicture picture;
    picture.resize(200, 100);
    picture.setSource(m_twoToOne);
    const QImage image = Render(picture, 2.0);
    QCOMPARE(image.size(), QSize(400, 200));
    QCOMPARE(qAlpha(image.pixel(200, 100)), 255);
    QCOMPARE(qAlpha(image.pixel(201, 100)), 0);
    QCOMPARE(qAlpha(image.pixel(202, 100)), 255);
    QCOMPARE(OpaqueBounds(image), QRect(0, 0, 400, 200));
}

void TestSvgPicture::unreadableSourceShowsNothing() {
    SvgPicture picture;
    picture.resize(100, 50);
    picture.setSource(m_twoToOne);
    QVERIFY(picture.hasPicture());
    picture.setSource(m_dir.filePath(QStringLiteral("missing.svg")));
    QVERIFY(!picture.hasPicture());
    QCOMPARE(picture.source(), m_dir.filePath(QStringLiteral("missing.svg")));
    QCOMPARE(OpaqueBounds(Render(picture, 1.0)), QRect());
    QCOMPARE(picture.PictureRect(QRectF(0, 0, 100, 50)), QRectF());
}

void TestSvgPicture::switchCircuitsArePictured() {
    // The page's picture box: 392 x 168, the picture 1936 x 893, so it stands centred
    // 364 pixels wide with a transparent margin of 14 on either side.
    TeachingFixture fixture;
    auto* picture = fixture.window().findChild<SvgPicture*>(QStringLiteral("Image1"));
    QVERIFY(picture != nullptr);
    const QImage image = Render(*picture, 1.0);
    const QRect bounds = OpaqueBounds(image);
    QVERIFY(!bounds.isEmpty());
    QVERIFY2(bounds.left() >= 14 && bounds.right() <= 378,
             qPrintable(QString::number(bounds.left())));
    QVERIFY(bounds.width() > 300);  // the drawings span nearly the whole width
    QVERIFY(bounds.height() > 140); // and nearly the whole height
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(195, 84)), 0); // between the two halves
    int blue = 0;
    int other = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = QColor::fromRgba(image.pixel(x, y));
            if (colour.alpha() == 255) {
                (colour.blue() > 150 && colour.red() < 60 ? blue : other) += 1;
            }
        }
    }
    QVERIFY(blue > 500);
    QCOMPARE(other, 0);
}

QTEST_MAIN(TestSvgPicture)
#include "test_svg_picture.moc"
