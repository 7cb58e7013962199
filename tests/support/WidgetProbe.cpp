// Loaded into the real program with LD_PRELOAD by the tests and benchmarks that click it on a
// virtual display: writes where every named widget, menu bar entry, shown menu item and tab of a
// named page control ("PageControlVerdane4Tab2") lies on the screen to the file that
// VELTRIX_WIDGET_MAP names, whenever a window is shown, moved, resized or hidden, or its language
// changes. One line each: "name x y width height". When VELTRIX_WIDGET_TEXTS names a
// file too, it also writes there what each shown named label, button and list says, whenever one
// is painted: "name text". The program carries nothing for it.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {

// What a label, a button or a list says; nothing for other widgets.
QString TextOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
        return list->currentText();
    }
    return {};
}

class WidgetMap : public QObject {
  public:
    WidgetMap(const QString& path, const QString& textsPath, QObject* application)
        : QObject(application), path_(path), textsPath_(textsPath) {
        rewrite_.setSingleShot(true);
        rewrite_.setInterval(0);
        connect(&rewrite_, &QTimer::timeout, this, &WidgetMap::Write);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        const bool changesPlaces = type == QEvent::Show || type == QEvent::Hide ||
                                   type == QEvent::Move || type == QEvent::Resize ||
                                   type == QEvent::LanguageChange;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (changesPlaces && widget != nullptr && widget->isWindow()) {
            rewrite_.start();
        }
        // A text shows changed once it is painted.
        if (type == QEvent::Paint && !textsPath_.isEmpty() && !TextOf(widget).isEmpty()) {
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
        WritePlaces();
        if (!textsPath_.isEmpty()) {
            WriteTexts();
        }
    }

    void WriteTexts() {
        QSaveFile file(textsPath_);
        if (!file.open(QIODevice::WriteOnly)) {
            return;
        }
        QTextStream out(&file);
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) {
                continue;
            }
            for (const QWidget* child : window->findChildren<QWidget*>()) {
                const QString text = TextOf(child).simplified();
                if (child->isVisible() && !child->objectName().isEmpty() && !text.isEmpty()) {
                    out << child->objectName() << ' ' << text << '\n';
                }
            }
        }
        file.commit();
    }

    void WritePlaces() {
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
            for (const QTabWidget* pages : window->findChildren<QTabWidget*>()) {
                const QTabBar* tabs = pages->tabBar();
                for (int index = 0; pages->isVisible() && index < tabs->count(); ++index) {
                    if (tabs->isTabVisible(index)) {
                        Put(out, pages->objectName() + "Tab" + QString::number(index),
                            OnScreen(tabs, tabs->tabRect(index)));
                    }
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
    QString textsPath_;
    QTimer rewrite_;
};

void StartWidgetMap() {
    const QString path = qEnvironmentVariable("VELTRIX_WIDGET_MAP");
    if (!path.isEmpty()) {
        QCoreApplication* application = QCoreApplication::instance();
        application->installEventFilter(
            new WidgetMap(path, qEnvironmentVariable("VELTRIX_WIDGET_TEXTS"), application));
    }
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartWidgetMap)
