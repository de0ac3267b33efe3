// Pictures that a test saves, after its checks, for a person to look at: under the build
// folder's pictures/, at a fixed size.
#pragma once

#include <QDir>
#include <QPixmap>
#include <QSize>
#include <QTest>
#include <QWidget>

inline void savePicture(QWidget *widget, QSize size, const char *file)
{
    const QDir pictures(QStringLiteral(CWL_TEST_PICTURES_DIR));
    QVERIFY(pictures.mkpath(QStringLiteral(".")));
    widget->resize(size);
    QVERIFY2(widget->grab().save(pictures.filePath(QString::fromLatin1(file))), file);
}
