#include <QApplication>
#include <QWidget>

#include "platform/system/scaled_start.h"

int main(int argc, char** argv) {
    auto args = mv::platform::PrepareScaledStart(argc, argv);
    QApplication app(args.argc, args.argv);
    QWidget window;
    window.setWindowTitle("Morvane");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
