// A library with nothing in it but a name: the audits only need it mapped into a child
// through LD_PRELOAD.
extern "C" int zelvix_preload_probe()
{
    return 68;
}
