/*
 * Decodes the two sound files named by the install layout and compares them by loudness and
 * length. Both go through the same decoder settings, so their samples share one rate and scale and
 * can be compared directly. The call must be at least 2 dB louder in its loudest 300 ms and more
 * than twice as long.
 */
#include "app/shared/install_layout.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioFormat>
#include <QTest>

#include <cmath>
#include <vector>

#include "support/test_main.h"

namespace test_painel_chime {

namespace {

// The sound as mono samples at a known rate, decoded by the same multimedia stack that plays it.
std::vector<float> decoded(const QUrl& file, QString* error)
{
    QAudioDecoder decoder;
    QAudioFormat format;
    format.setSampleRate(22050);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Float);
    decoder.setAudioFormat(format);
    decoder.setSource(file);
    std::vector<float> samples;
    bool done = false;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, [&] {
        const QAudioBuffer buffer = decoder.read();
        const auto* data = buffer.constData<float>();
        const int count = buffer.sampleCount();
        // sampleCount() counts the samples of all channels, so stepping by the channel count keeps
        // the first channel only. The minimum of 1 keeps the loop moving if the format reports no
        // channels.
        const int channels = std::max(1, buffer.format().channelCount());
        for (int i = 0; i < count; i += channels)
            samples.push_back(data[i]);
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, [&] { done = true; });
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), [&] {
        *error = decoder.errorString();
        done = true;
    });
    decoder.start();
    // Decoding is asynchronous: this wait runs the event loop that delivers the signals. An error
    // sets done too, so a failure ends the wait at once.
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        *error = QStringLiteral("the decoder did not finish");
    return samples;
}

// The loudness a listener hears: the RMS of the loudest 300 ms, in dB of full scale.
double loudestRms(const std::vector<float>& samples)
{
    // 6615 samples; a shorter sound has no full window and gets -200.
    const std::size_t window = 22050 * 3 / 10;
    if (samples.size() < window)
        return -200;
    double sum = 0;
    for (std::size_t i = 0; i < window; ++i)
        sum += samples[i] * samples[i];
    double best = sum;
    for (std::size_t i = window; i < samples.size(); ++i) {
        // Slides the window by one sample: the new square comes in, the oldest goes out.
        sum += samples[i] * samples[i] - samples[i - window] * samples[i - window];
        best = std::max(best, sum);
    }
    // The factor is 10 because the value is still a mean of squares: a steady 0.5 gives 0.25,
    // about -6 dB.
    return 10 * std::log10(best / double(window));
}

} // namespace

class TestPainelChime final : public QObject {
    Q_OBJECT

private slots:
    void theCallIsLouderAndLongerThanTheKitchenBeep()
    {
        const InstallLayout layout = InstallLayout::detect();
        QString error;
        const std::vector<float> chime = decoded(layout.chime(), &error);
        QVERIFY2(error.isEmpty() && !chime.empty(), qPrintable(error));
        const std::vector<float> beep = decoded(layout.beep(), &error);
        QVERIFY2(error.isEmpty() && !beep.empty(), qPrintable(error));
        const double chimeDb = loudestRms(chime);
        const double beepDb = loudestRms(beep);
        QVERIFY2(chimeDb >= beepDb + 2, qPrintable(QStringLiteral("chime %1 dBFS, beep %2 dBFS").arg(chimeDb).arg(beepDb)));
        QVERIFY(chime.size() > 2 * beep.size());
    }
};

KDS_TEST_MAIN(TestPainelChime)
} // namespace test_painel_chime

#include "test_painel_chime.moc"
