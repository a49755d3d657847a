/* KLog's conversation with a rig through Hamlib's NET rigctl model (model 2), call for call as its
 * HamLibClass makes them (ea4k/klog src/hamlibclass.cpp): init and open; the probe of split's side
 * effects that follows the open; a poll (readVFO, readSplit, readFreq, readMode, each as KLog does
 * it, and each given up for good when Hamlib says it is not available); the DX assistant's tune of the
 * RX frequency, which goes to RIG_VFO_SUB (setFreq with _TX false), and a poll; a tune of the TX
 * frequency through the current VFO, and a poll; a mode change to AM as setMode makes it, and a poll.
 * One line per call on standard output: the call, Hamlib's return code, and what it read.
 *   klog_replay HOST:PORT RX_HZ TX_HZ
 * Exits 0 once the whole conversation has been held, whatever the codes; the caller judges them. */
#include <hamlib/rig.h>
#include <stdio.h>
#include <stdlib.h>

static RIG *rig;
static int vfoQuerySupported = 1;
static int splitQuerySupported = 1;
static int split;

static void show(const char *call, int rc, const char *value)
{
    printf("%s %d %s\n", call, rc, value);
    fflush(stdout);
}

static void showFreq(const char *call, int rc, freq_t freq)
{
    char value[64];
    snprintf(value, sizeof value, "%.0f", (double)freq);
    show(call, rc, value);
}

static int unavailable(int rc) { return rc == -RIG_ENAVAIL || rc == -RIG_ENIMPL; }

/* HamLibClass::readRadioInternal: readVFO, readSplit, readFreq, readMode. */
static void poll_radio(void)
{
    vfo_t vfo = RIG_VFO_CURR;
    split_t splitNow = RIG_SPLIT_OFF;
    vfo_t txVfo = RIG_VFO_SUB;
    freq_t freq = 0;
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    int rc;

    if (vfoQuerySupported)
    {
        rc = rig_get_vfo(rig, &vfo);
        show("poll.get_vfo", rc, rc == RIG_OK ? rig_strvfo(vfo) : "-");
        if (unavailable(rc)) { vfoQuerySupported = 0; }
    }
    if (splitQuerySupported)
    {
        rc = rig_get_split_vfo(rig, RIG_VFO_CURR, &splitNow, &txVfo);
        show("poll.get_split_vfo", rc, rc == RIG_OK ? (splitNow == RIG_SPLIT_ON ? "on" : "off") : "-");
        if (rc == RIG_OK) { split = splitNow == RIG_SPLIT_ON; }
        else if (unavailable(rc)) { splitQuerySupported = 0; }
    }
    rc = rig_get_freq(rig, RIG_VFO_CURR, &freq);
    showFreq("poll.get_freq", rc, freq);
    if (split)
    {
        rc = rig_get_freq(rig, RIG_VFO_SUB, &freq);
        showFreq("poll.get_freq_sub", rc, freq);
    }
    rc = rig_get_mode(rig, RIG_VFO_CURR, &mode, &width);
    show("poll.get_mode", rc, rig_strrmode(mode));
    if (split)
    {
        rc = rig_get_mode(rig, RIG_VFO_SUB, &mode, &width);
        show("poll.get_mode_sub", rc, rig_strrmode(mode));
    }
}

int main(int argc, char **argv)
{
    vfo_t vfoBefore = RIG_VFO_NONE;
    vfo_t vfoAfter = RIG_VFO_NONE;
    freq_t freq = 0;
    split_t probeSplit = RIG_SPLIT_OFF;
    vfo_t probeTxVfo = RIG_VFO_SUB;
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    int rc;

    if (argc != 4)
    {
        fprintf(stderr, "usage: klog_replay HOST:PORT RX_HZ TX_HZ\n");
        return 2;
    }
    rig_set_debug(RIG_DEBUG_ERR);
    rig = rig_init(RIG_MODEL_NETRIGCTL);
    if (rig == NULL)
    {
        fprintf(stderr, "klog_replay: rig_init failed\n");
        return 1;
    }
    rig_set_conf(rig, rig_token_lookup(rig, "rig_pathname"), argv[1]);
    /* KLog sets 500 ms; a test machine under load is given longer. It changes nothing on the wire. */
    rig_set_conf(rig, rig_token_lookup(rig, "timeout"), "3000");
    rc = rig_open(rig);
    show("open", rc, "-");
    if (rc != RIG_OK)
    {
        rig_cleanup(rig);
        return 0;
    }

    /* probeSplitVfoSideEffect */
    rc = rig_get_vfo(rig, &vfoBefore);
    show("probe.get_vfo", rc, rc == RIG_OK ? rig_strvfo(vfoBefore) : "-");
    rc = rig_get_freq(rig, RIG_VFO_CURR, &freq);
    showFreq("probe.get_freq", rc, freq);
    rc = rig_get_split_vfo(rig, RIG_VFO_CURR, &probeSplit, &probeTxVfo);
    show("probe.get_split_vfo", rc, rc == RIG_OK ? (probeSplit == RIG_SPLIT_ON ? "on" : "off") : "-");
    if (unavailable(rc)) { splitQuerySupported = 0; }
    rc = rig_get_vfo(rig, &vfoAfter);
    show("probe.get_vfo", rc, rc == RIG_OK ? rig_strvfo(vfoAfter) : "-");
    rc = rig_get_freq(rig, RIG_VFO_CURR, &freq);
    showFreq("probe.get_freq", rc, freq);

    poll_radio();

    /* setFreq(RX): the DX assistant and the RX frequency field */
    rc = rig_set_freq(rig, RIG_VFO_SUB, strtod(argv[2], NULL));
    show("set_freq_sub", rc, argv[2]);
    poll_radio();

    /* setFreq(TX) */
    rc = rig_set_freq(rig, RIG_VFO_CURR, strtod(argv[3], NULL));
    show("set_freq_curr", rc, argv[3]);
    poll_radio();

    /* setMode("AM"): KLog leaves a mode that it already calls AM (AM, AMS, SAM) as it is. */
    rc = rig_get_mode(rig, RIG_VFO_CURR, &mode, &width);
    show("mode.get_mode", rc, rig_strrmode(mode));
    if (mode != RIG_MODE_AM && mode != RIG_MODE_AMS && mode != RIG_MODE_SAM)
    {
        rc = rig_set_mode(rig, RIG_VFO_CURR, RIG_MODE_AM, rig_passband_normal(rig, RIG_MODE_AM));
        show("mode.set_mode", rc, "AM");
    }
    poll_radio();

    rc = rig_close(rig);
    show("close", rc, "-");
    rig_cleanup(rig);
    return 0;
}
