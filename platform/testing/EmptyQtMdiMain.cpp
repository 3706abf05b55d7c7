// The plain toolkit's empty MDI program, the reference of the start-up
// benchmarks: an application, one main window of palisor's default size with
// an MDI area, a File menu and a status bar, shown and painted; with
// "--screenshot <file>" it saves its picture the way palisor does (what the
// screen shows, read from the window's backing store once the first paint is
// done; ".bmp" uncompressed, anything else PNG), prints its menu line and
// quits. Nothing
// of the project's own libraries is linked: it is what the toolkit alone
// costs a program.

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <functional>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString path;
    int delayMs = 500;
    // "--menus A|B|C": the menu bar of another program (each menu with one
    // item) in place of the single File menu.
    QStringList menus{QStringLiteral("File")};
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0)
            path = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--screenshot-delay") == 0)
            delayMs = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--menus") == 0)
            menus = QString::fromLocal8Bit(argv[i + 1]).split(QLatin1Char('|'));
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.setGeometry(0, 0, 1024, 700);
    window.setCentralWidget(new QMdiArea(&window));
    for (const QString& title : menus) {
        QMenu* menu = window.menuBar()->addMenu(title);
        if (title == QLatin1String("File"))
            menu->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
        else
            menu->addAction(title);
    }
    window.statusBar()->setSizeGripEnabled(true);
    window.show();
    std::function<void(int)> shoot;
    if (!path.isEmpty()) {
        const char* format = path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? "BMP" : "PNG";
        // Once the screen shows the window (its first paint done; waited for
        // a little at a time, at most a second), the picture is the backing
        // store's.
        shoot = [&, format](int triesLeft) {
            QWindow* handle = window.windowHandle();
            if (triesLeft > 0 && !(handle && handle->isExposed())) {
                QTimer::singleShot(triesLeft > 95 ? 0 : 10, [&, triesLeft] { shoot(triesLeft - 1); });
                return;
            }
            QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
            bool saved = false;
            QBackingStore* store = window.backingStore();
            QPaintDevice* device = handle && handle->isExposed() && store ? store->paintDevice() : nullptr;
            if (device && device->devType() == QInternal::Image)
                saved = static_cast<const QImage*>(device)->save(path, format);
            else
                saved = window.grab().save(path, format);
            std::printf("menu: %s\n", qPrintable(menus.join(QLatin1Char('|'))));
            std::fflush(stdout);
            app.exit(saved ? 0 : 1);
        };
        QTimer::singleShot(delayMs, [&] { shoot(100); });
    }
    return app.exec();
}
