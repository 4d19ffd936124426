#pragma once

#include <QString>

namespace vantari {

// True when the computer has a way out to the internet: a default route that is up, over an
// interface other than the loopback, in the IPv4 or the IPv6 routing table. Any failure to read
// the tables counts as not connected.
bool internetConnected();

// True when the text of /proc/net/route holds such a default route.
bool hasIpv4DefaultRoute(const QString& routeTable);
// True when the text of /proc/net/ipv6_route holds such a default route (reject routes, which
// the kernel keeps on the loopback, do not count).
bool hasIpv6DefaultRoute(const QString& routeTable);

}  // namespace vantari
