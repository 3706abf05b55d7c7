// The plain toolkit's empty MDI program, the reference of the start-up
// benchmarks: an application, one main window of palisor's default size with
// an MDI area, a File menu and a status bar, shown and painted; with
// "--screenshot <file>" it saves its picture the way palisor does (".bmp"
// uncompressed, anything else PNG), prints its menu line and quits. Nothing
// of the project's own libraries is linked: it is what the toolkit alone
// costs a program.

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString path;
    int delayMs = 500;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0)
            path = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--screenshot-delay") == 0)
            delayMs = std::atoi(argv[i + 1]);
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.setGeometry(0, 0, 1024, 700);
    window.setCentralWidget(new QMdiArea(&window));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    window.statusBar()->setSizeGripEnabled(true);
    window.show();
    if (!path.isEmpty()) {
        QTimer::singleShot(delayMs, [&] {
            const char* format = path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? "BMP" : "PNG";
            const bool saved = window.grab().save(path, format);
            std::printf("menu: File\n");
            std::fflush(stdout);
            app.exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
