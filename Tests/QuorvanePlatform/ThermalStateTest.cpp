/*
 * Builds small fixture thermal trees in a temporary folder and checks which ThermalState the sysfs
 * reader derives from them. ThermalTree.zone() writes one zone's temperature and trip points, and
 * state() then points a new reader at that root, so the zones have to be written before state() is
 * called.
 */
#include "linux/SysfsThermalStateReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using platform::ThermalState;

class ThermalTree
{
public:
    // Numbers are millidegrees Celsius, as sysfs gives them; a trip's position in the list becomes
    // its trip_point number.
    void zone(int index, long long temp, const std::vector<std::pair<QString, long long>>& trips)
    {
        const QString folder = m_root.path() + QStringLiteral("/sys/class/thermal/thermal_zone%1").arg(index);
        QDir().mkpath(folder);
        write(folder + "/temp", QString::number(temp));
        for (size_t i = 0; i < trips.size(); ++i) {
            write(folder + QStringLiteral("/trip_point_%1_type").arg(i), trips[i].first);
            write(folder + QStringLiteral("/trip_point_%1_temp").arg(i), QString::number(trips[i].second));
        }
    }
    ThermalState state() const
    {
        return platform::SysfsThermalStateReader(platform::HostPaths(m_root.path(), m_root.path() + "/home"))
            .thermalState();
    }

private:
    static void write(const QString& path, const QString& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((text + "\n").toUtf8());
    }
    QTemporaryDir m_root;
};

TEST(ThermalState, TripPointsDecideTheState)
{
    // The 60000 active trip leaves 74999 nominal. Fair starts 10000 below passive (85000 - 10000 =
    // 75000), and hot at 98000 already gives critical, before the 105000 trip.
    const std::vector<std::pair<QString, long long>> trips = {
        {"passive", 85000}, {"hot", 98000}, {"critical", 105000}, {"active", 60000}};
    struct Case
    {
        long long temp;
        ThermalState expected;
    };
    for (const Case& c : {Case{50000, ThermalState::nominal}, Case{74999, ThermalState::nominal},
                          Case{75000, ThermalState::fair}, Case{85000, ThermalState::serious},
                          Case{97999, ThermalState::serious}, Case{98000, ThermalState::critical},
                          Case{110000, ThermalState::critical}}) {
        SCOPED_TRACE(c.temp);
        ThermalTree tree;
        tree.zone(0, c.temp, trips);
        EXPECT_EQ(tree.state(), c.expected);
    }
}

TEST(ThermalState, HottestZoneWinsAndUnsetTripsAreIgnored)
{
    ThermalTree tree;
    // 40000 lies above both zero trips, so taking them as real limits would make this zone
    // critical and hide zone 1, where 90000 passes 88000.
    tree.zone(0, 40000, {{"passive", 0}, {"critical", 0}}); // trips left unset by the driver
    tree.zone(1, 90000, {{"passive", 88000}});
    tree.zone(2, 30000, {{"critical", 100000}});
    EXPECT_EQ(tree.state(), ThermalState::serious);
}

TEST(ThermalState, NoZonesIsNominal)
{
    ThermalTree none;
    EXPECT_EQ(none.state(), ThermalState::nominal);
    ThermalTree noTrips;
    // Without trip points even 99000 has nothing to be compared with.
    noTrips.zone(0, 99000, {});
    EXPECT_EQ(noTrips.state(), ThermalState::nominal);
}

} // namespace
} // namespace zelvix
