// The bus trace read by real logic-analyser software: sigrok-cli loads the trace of one "Передать!"
// on the simulated chip, and its SPI decoder finds the two control words.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "ports/trace.h"
#include "lc72131/simulated_chip.h"
#include "lm7001/simulated_chip.h"
#include "support/test_data.h"
#include "support/window_test.h"

namespace {

using ::testing::ElementsAre;

// CE high selects the chip, which takes DI on the rising edge of CL, least significant bit first.
// Within a frame CL rests high on the LC72131 (mode 3) and low on the LM7001 (mode 0).
const QString Lc72131Decoder = QStringLiteral(
    "spi:clk=CL:mosi=DI:cs=CE:cs_polarity=active-high:cpol=1:cpha=1:bitorder=lsb-first:wordsize=24");
const QString Lm7001Decoder = QStringLiteral(
    "spi:clk=CL:mosi=DI:cs=CE:cs_polarity=active-high:cpol=0:cpha=0:bitorder=lsb-first:wordsize=24");

QStringList DecodedWords(const QString& vcdPath, const QString& decoder) {
    const QString sigrok = QStandardPaths::findExecutable(QStringLiteral("sigrok-cli"));
    if (sigrok.isEmpty()) {
        ADD_FAILURE() << "sigrok-cli is not installed (scripts/deps.sh installs it with the test set)";
        return {};
    }
    QProcess process;
    process.start(sigrok, {QStringLiteral("-I"), QStringLiteral("vcd"), QStringLiteral("-i"), vcdPath,
                           QStringLiteral("-P"), decoder, QStringLiteral("-A"), QStringLiteral("spi=mosi-data")});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QStringList words;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty()) {
            words << line.section(QLatin1Char(':'), -1).trimmed().toUpper();
        }
    }
    return words;
}

class TraceDecodeTest : public WindowTest {
protected:
    std::string path = ::testing::TempDir() + "lptsynth-send.vcd";
    SimulatedChip chip;
};

TEST_F(TraceDecodeTest, SigrokFindsTheTwoControlWordsOfOneSend) {
    std::string error;
    std::unique_ptr<TracePort> trace = TracePort::Create(chip, path, error);
    ASSERT_NE(trace, nullptr) << error;
    BuildWindow(*trace);
    form->SetBusDelayCountForTesting(BusDelayCount / 10);
    QTest::mouseClick(f().Send_BitBtn, Qt::LeftButton);
    ASSERT_EQ(chip.In1(), StartUpIn1);
    DestroyWindow();
    trace.reset();

    EXPECT_THAT(DecodedWords(QString::fromStdString(path), Lc72131Decoder), ElementsAre("4A03E8", "132200"));
}

TEST_F(TraceDecodeTest, SigrokFindsTheLm7001Word) {
    lm7001::SimulatedChip lm7001Chip;
    std::string error;
    std::unique_ptr<TracePort> trace = TracePort::Create(lm7001Chip, path, error);
    ASSERT_NE(trace, nullptr) << error;
    BuildWindow(*trace);
    form->SetBusDelayCountForTesting(BusDelayCount / 10);
    f().PageControl->setCurrentWidget(f().LM7001_TabSheet);
    QTest::mouseClick(f().LM_Send_BitBtn, Qt::LeftButton);
    ASSERT_EQ(lm7001Chip.Word(), 0x800453u);
    DestroyWindow();
    trace.reset();

    EXPECT_THAT(DecodedWords(QString::fromStdString(path), Lm7001Decoder), ElementsAre("800453"));
}

}  // namespace
