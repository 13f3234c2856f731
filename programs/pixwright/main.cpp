#include <QApplication>
#include <QWidget>

#include "platform/system/scaled_start.h"

int main(int argc, char** argv) {
    auto args = mv::platform::PrepareScaledStart(argc, argv);
    QApplication app(args.argc, args.argv);
    QWidget window;
    window.setWindowTitle("Pixwright");
    window.show();
    return app.exec();
}
