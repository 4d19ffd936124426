#pragma once

// Switches the platform's accessibility on in a test, so that accessibility events reach the
// handler installed with QAccessible::installUpdateHandler (on the offscreen platform nothing
// switches it on). Qt's own accessibility tests do the same through the platform integration,
// whose classes are not in Qt's public headers: the two calls are declared here.

class QPlatformAccessibility {
 public:
  void setActive(bool active);
};

class QPlatformIntegration {
 public:
  virtual ~QPlatformIntegration();
  virtual QPlatformAccessibility* accessibility() const;
};

class QGuiApplicationPrivate {
 public:
  static QPlatformIntegration* platform_integration;
};

namespace vantari::test {

// False when the platform has no accessibility.
inline bool switchAccessibilityOn() {
  QPlatformIntegration* integration = QGuiApplicationPrivate::platform_integration;
  if (!integration)
    return false;
  // The base class's own (the offscreen platform keeps it): a direct call, which does not depend
  // on the layout of the class's table of virtual functions.
  QPlatformAccessibility* accessibility = integration->QPlatformIntegration::accessibility();
  if (!accessibility)
    return false;
  accessibility->setActive(true);
  return true;
}

}  // namespace vantari::test
