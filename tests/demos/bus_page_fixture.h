#pragma once

#include "core/machine_state.h"
#include "demos/bus_page.h"
#include "demos/demo_state.h"
#include "page_test_support.h"

#include <QLabel>
#include <QStringList>

namespace demos_test {

/// The nine segments of the bus net of one weight ("1", "2", "4", "8").
inline QStringList BusNet(const QString& w) {
    return {"LineBus" + w,     "LineZ" + w,       "LineZ" + w + "1",
            "LineZ" + w + "2", "LineZ" + w + "3", "LineZ" + w + "4",
            "LineS" + w + "1", "LineS" + w + "2", "LineS" + w + "3"};
}

/// One bus page on its own state, driven by clicks on its components.
struct BusFixture {
    std::unique_ptr<QWidget> page = NamedPage("ts4");
    core::MachineState state;
    demos::DemoState demo;
    demos::BusPage controller{page.get(), state, demo};

    /// Clicks the named components one after the other.
    void Run(const QString& script) {
        for (const QString& name : script.split(' ', Qt::SkipEmptyParts)) {
            Click(page.get(), name);
        }
    }

    QString Text(const QString& label) const { return Find<QLabel>(page.get(), label)->text(); }

    /// What the bus lamps show, weight 8 first ("0101").
    QString BusLamps() const {
        QString bits;
        for (const char* w : {"8", "4", "2", "1"}) {
            bits += IsOn(page.get(), QString("rbBusAusg") + w) ? '1' : '0';
        }
        return bits;
    }

    /// The colour of every bus net, weight 8 first: '1' all nine segments red, '0' all
    /// black, 'x' when the segments of a net disagree or carry another colour.
    QString BusNets() const {
        QString bits;
        for (const char* w : {"8", "4", "2", "1"}) {
            const QStringList net = BusNet(w);
            const QString first = Colour(page.get(), net.first());
            bool same = true;
            for (const QString& segment : net) {
                same = same && Colour(page.get(), segment) == first;
            }
            bits += !same ? 'x' : first == kRed ? '1' : first == kBlack ? '0' : 'x';
        }
        return bits;
    }

    /// Four lines named prefix + weight as bits, weight 8 first.
    QString Lines(const QString& prefix) const {
        QString bits;
        for (const char* w : {"8", "4", "2", "1"}) {
            const QString colour = Colour(page.get(), prefix + w);
            bits += colour == kRed ? '1' : colour == kBlack ? '0' : 'x';
        }
        return bits;
    }

    /// Which enable is down: "KB", "Ausg", "both" or "".
    QString Enables() const {
        const bool kb = IsOn(page.get(), "tbCEKB");
        const bool ausg = IsOn(page.get(), "tbCEAusg");
        return kb && ausg ? "both" : kb ? "KB" : ausg ? "Ausg" : "";
    }
};

} // namespace demos_test
