#include "support/mainwindowfixture.h"

#include <QDir>

namespace vantari::test {

MainWindowFixture::MainWindowFixture() {
  QDir().mkpath(configDir());
  QDir().mkpath(dataDir());
  QDir().mkpath(home_.path() + QStringLiteral("/runtime"));
  QDir().mkpath(home_.path() + QStringLiteral("/share"));
  qputenv("XDG_CONFIG_HOME", configDir().toUtf8());
  qputenv("XDG_DATA_HOME", (home_.path() + QStringLiteral("/share")).toUtf8());
  qputenv("XDG_RUNTIME_DIR", (home_.path() + QStringLiteral("/runtime")).toUtf8());
}

MainWindowFixture::~MainWindowFixture() {
  form.reset();
  form5.reset();
  form3.reset();
  form7.reset();
}

TForm1& MainWindowFixture::create(const QStringList& arguments) {
  AppServices services;
  services.dialogs = &dialogs;
  services.arguments = arguments;
  services.programDir = qEnvironmentVariable("VANTARI_PROGRAM_DIR") + QLatin1Char('/');
  services.dataDir = dataDir();
  form7 = std::make_unique<TForm7>(state, services);
  form3 = std::make_unique<TForm3>(services);
  form5 = std::make_unique<TForm5>(services);
  SecondaryForms forms{form7.get(), form3.get(), form5.get()};
  form = std::make_unique<TForm1>(state, services, forms);
  return *form;
}

void MainWindowFixture::close() {
  if (form)
    form->close();
  form.reset();
}

}  // namespace vantari::test
