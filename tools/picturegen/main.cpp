// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// picturegen: draws the pictures and icons of the program into assets/, or checks that the
// committed files are exactly what it draws.

#include "assets.h"
#include "checks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <exception>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Stops at the first failure; files committed before it stay replaced. The result becomes the exit
// status.
int writeAll(const QDir &dir, const std::vector<Asset> &assets)
{
    for (const Asset &asset : assets) {
        const QString path = dir.filePath(asset.path);
        QSaveFile file(path);
        // The order matters: the folder must exist before the file can be opened, and only commit
        // puts the new content in place. If an earlier step fails, the old file stays as it was.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly)
            || file.write(asset.bytes) != asset.bytes.size() || !file.commit()) {
            err() << "picturegen: cannot write " << path << Qt::endl;
            return 1;
        }
    }
    return 0;
}

// Goes on after a failure, so that one run reports every missing or differing file. One asset can
// add several problems to the count.
int checkAll(const QDir &dir, const std::vector<Asset> &assets)
{
    int failures = 0;
    for (const Asset &asset : assets) {
        QFile file(dir.filePath(asset.path));
        if (!file.open(QIODevice::ReadOnly)) {
            err() << asset.path << ": missing" << Qt::endl;
            ++failures;
            continue;
        }
        for (const QString &problem : problems(asset, file.readAll())) {
            err() << asset.path << ": " << problem << Qt::endl;
            ++failures;
        }
    }
    if (failures > 0)
        err() << "Run the update-pictures target to regenerate the files." << Qt::endl;
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object lets Qt find its image format plugins (the .ico reader).
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The first argument is the program's own name, hence three. The size is tested first, so the
    // indexing after it stays in range.
    if (args.size() != 3
        || (args[1] != QLatin1String("--write") && args[1] != QLatin1String("--check"))) {
        err() << "usage: picturegen --write DIR | --check DIR" << Qt::endl;
        return 2;
    }
    try {
        // Everything is drawn before the folder is touched, so an exception while drawing leaves
        // the files alone. Failures give status 1, wrong usage 2.
        const std::vector<Asset> assets = generateAssets();
        const QDir dir(args[2]);
        return args[1] == QLatin1String("--write") ? writeAll(dir, assets) : checkAll(dir, assets);
    } catch (const std::exception &e) {
        err() << "picturegen: " << e.what() << Qt::endl;
        return 1;
    }
}
