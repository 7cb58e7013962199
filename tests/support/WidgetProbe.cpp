// Loaded into the real program with LD_PRELOAD by the tests and benchmarks that click it on a
// virtual display: writes where every named widget, menu bar entry and shown menu item lies on
// the screen to the file that VELTRIX_WIDGET_MAP names, whenever a window is shown, moved,
// resized or hidden. One line each: "name x y width height". The program carries nothing for it.
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {

class WidgetMap : public QObject {
  public:
    WidgetMap(const QString& path, QObject* application) : QObject(application), path_(path) {
        rewrite_.setSingleShot(true);
        rewrite_.setInterval(0);
        connect(&rewrite_, &QTimer::timeout, this, &WidgetMap::Write);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        const bool changesPlaces = type == QEvent::Show || type == QEvent::Hide ||
                                   type == QEvent::Move || type == QEvent::Resize;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (changesPlaces && widget != nullptr && widget->isWindow()) {
            rewrite_.start();
        }
        return false;
    }

  private:
    static void Put(QTextStream& out, const QString& name, const QRect& onScreen) {
        if (!name.isEmpty()) {
            out << name << ' ' << onScreen.x() << ' ' << onScreen.y() << ' ' << onScreen.width()
                << ' ' << onScreen.height() << '\n';
        }
    }
    static QRect OnScreen(const QWidget* widget, const QRect& local) {
        return {widget->mapToGlobal(local.topLeft()), local.size()};
    }

    void Write() {
        QSaveFile file(path_);
        if (!file.open(QIODevice::WriteOnly)) {
            return;
        }
        QTextStream out(&file);
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) {
                continue;
            }
            Put(out, window->objectName(), OnScreen(window, window->rect()));
            for (const QWidget* child : window->findChildren<QWidget*>()) {
                if (child->isVisible()) {
                    Put(out, child->objectName(), OnScreen(child, child->rect()));
                }
            }
            // A menu bar's entries are named after their menus; a shown menu's items by theirs.
            if (const auto* bar = window->findChild<QMenuBar*>()) {
                for (QAction* entry : bar->actions()) {
                    if (entry->menu() != nullptr) {
                        Put(out, entry->menu()->objectName(),
                            OnScreen(bar, bar->actionGeometry(entry)));
                    }
                }
            }
            if (const auto* menu = qobject_cast<const QMenu*>(window)) {
                for (QAction* item : menu->actions()) {
                    Put(out, item->objectName(), OnScreen(menu, menu->actionGeometry(item)));
                }
            }
        }
        file.commit();
    }

    QString path_;
    QTimer rewrite_;
};

void StartWidgetMap() {
    const QString path = qEnvironmentVariable("VELTRIX_WIDGET_MAP");
    if (!path.isEmpty()) {
        QCoreApplication* application = QCoreApplication::instance();
        application->installEventFilter(new WidgetMap(path, application));
    }
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartWidgetMap)
