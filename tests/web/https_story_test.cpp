// HTTPS on the panel of the web server: what is stored, what is made, what is told.

#include "platform/web_https.h"
#include "tests/web/web_house.h"

namespace homewarden::testing {
namespace {

struct HttpsHouse : WebHouse {
  void runs_as(bool listening, const std::string& trouble = "") {
    web.https_state = {listening, trouble, "casa, 192.168.1.20, *.lan", "2027-11-24",
                       "AB:CD:EF:01"};
    web.HttpsStateChanged();
  }
  std::string stored(const std::string& key) { return settings.read("data", key, "(none)"); }
};

// A setting that shuts everybody out, or that a restart forgets.
TEST(HttpsPanelStory, OnlyWhatCanBeUsedIsStoredAndTakesEffectAtOnce) {
  HttpsHouse house;
  FrmMain& form = house.form();
  form.Frame4.visible = true;
  EXPECT_FALSE(house.web.https.on);
  EXPECT_EQ(form.txt_webhttpsport.text.get(), "8443");
  EXPECT_EQ(form.com_webplain.text.get(), kPlainAtHome);
  form.chk_webhttps.checked = true;
  const auto refused_for = [&](const std::string& reason) {
    house.click(form.cmd_webhttps);
    EXPECT_THAT(house.dialogs.messages.back(), HasSubstr(reason));
    EXPECT_EQ(house.stored("webhttps"), "(none)");
    EXPECT_THAT(house.web.starts, SizeIs(1)) << "stopped for nothing";
  };
  form.txt_webhttpsport.text = "80 ";
  refused_for("Port 80 is that of the pages without https");
  form.txt_webhttpsport.text = "8443";
  form.txt_webcert.text = "cert.pem";
  refused_for("The certificate needs its whole path");
  form.txt_webcert.text = " /etc/h\xE9/cert.pem";
  form.txt_webkey.text = "/house/html/../html/tls/key.pem";
  refused_for("where everybody can fetch it");
  form.txt_webkey.text = "/house/html-key.pem";
  house.web.https_fault = "The key does not belong to the certificate.";
  refused_for("belong to the certificate. Nothing has been saved.");

  house.web.https_fault.clear();
  form.com_webplain.text = kPlainSentOn;
  form.chk_webhsts.checked = true;
  house.click(form.cmd_webhttps);
  EXPECT_THAT(house.dialogs.messages.back(), EndsWith("follows it from now on."));
  EXPECT_THAT(house.web.starts, SizeIs(2));
  house.forget_program();
  house.web.StopListening();
  house.web.https = {};
  house.open_connected();
  const WebHttps& https = house.web.https;
  EXPECT_TRUE(https.on && https.hsts && !https.plain_password);
  EXPECT_EQ(https.certificate, "/etc/h\xC3\xA9/cert.pem");
  EXPECT_EQ(https.plain, WebHttps::Plain::kRedirect);
  house.form().Frame4.visible = true;
  EXPECT_EQ(house.form().com_webplain.text.get(), kPlainSentOn);
  house.web.https_fault = "The certificate cannot be read.";
  house.form().chk_webhttps.checked = false;
  house.click(house.form().cmd_webhttps);
  EXPECT_EQ(house.stored("webhttps"), "0") << "cannot be turned off once its files are gone";
}

// A phone that is shown the way on which passwords can be read, or one that does not answer.
TEST(HttpsPanelStory, TheAddressIsThatOfHttpsWhileItRunsAndTroubleIsTold) {
  HttpsHouse house;
  FrmMain& form = house.form();
  house.web.addresses = {"192.168.1.20", "fd00::7"};
  form.Frame4.visible = true;
  EXPECT_EQ(form.lab_webaddress.caption.get(), "http://192.168.1.20/index.html");
  EXPECT_FALSE(form.lab_webcert.visible);
  house.runs_as(true);
  EXPECT_EQ(form.lab_webaddress.caption.get(), "https://192.168.1.20:8443/index.html");
  EXPECT_THAT(form.lab_webstate.caption.get(), EndsWith("open https://casa:8443/index.html"));
  EXPECT_EQ(form.lab_webcert.caption.get(),
            "For casa, 192.168.1.20, *.lan\nGood until 2027-11-24\nSHA-256 AB:CD:\nEF:01");
  house.runs_as(true, "The renewed certificate cannot be used.");
  EXPECT_EQ(form.lab_webhttps.caption.get(), "The renewed certificate cannot be used.");
  EXPECT_THAT(form.lab_notice.caption.get(), HasSubstr("The renewed certificate cannot be used."));
  house.runs_as(false, "There is no https.");
  EXPECT_EQ(form.lab_webaddress.caption.get(), "http://192.168.1.20/index.html");
  house.runs_as(true);
  EXPECT_EQ(form.lab_notice.caption.get(), "");
}

// A key of somebody else's that is written over, or a new one that every browser has to be told of.
TEST(HttpsPanelStory, ACertificateIsMadeInPlaceOfItsOwnOnly) {
  HttpsHouse house;
  FrmMain& form = house.form();
  form.Frame4.visible = true;
  form.txt_webcert.text = "/etc/other.pem";
  house.click(form.cmd_makecert);
  const std::string both = "/house/https/certificate.pem /house/https/key.pem";
  EXPECT_THAT(house.web.certificates, ElementsAre(both));
  EXPECT_EQ(form.txt_webcert.text.get(), "/house/https/certificate.pem");
  EXPECT_EQ(house.stored("webcert"), "(none)") << "before it is saved";

  house.files.contents["/house/https/certificate.pem"] = std::string(kMadeHere) + "\n...";
  house.dialogs.says_yes = false;
  house.click(form.cmd_makecert);
  EXPECT_THAT(house.web.certificates, SizeIs(1));
  house.dialogs.says_yes = true;
  house.web.certificate_trouble = "The disk is full.";
  house.click(form.cmd_makecert);
  EXPECT_THAT(house.web.certificates, SizeIs(2));
  EXPECT_THAT(house.dialogs.messages.back(), HasSubstr("The disk is full."));
  house.files.contents["/house/https/key.pem"] = "-----BEGIN PRIVATE KEY-----";
  house.click(form.cmd_makecert);
  EXPECT_THAT(house.web.certificates, SizeIs(2));
  EXPECT_THAT(house.dialogs.messages.back(), HasSubstr("not overwritten"));
}

}  // namespace
}  // namespace homewarden::testing
