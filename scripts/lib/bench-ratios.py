#!/usr/bin/env python3
"""Reads the JSON files of the benchmark programs and prints one line per comparison:
`name: ours X, peer Y, ratio R`. Time ratios are ours over the peer's (below 1 is faster);
the disk benchmark's are throughput ratios (above 1 is faster). A comparison whose program
did not run, or whose benchmark was skipped, says so on its line."""

import json
import os
import sys

# name, program, ours, peer, what the peer is. Medians of the repetitions where there are
# some, the single run otherwise. "{files}" in a name is the size the row ran, from the
# benchmarks' `files` counter: a tree sized by a switch is never labelled with its default.
TIMED = [
    ("folder size (directorySize), 200,000 files", "DirectorySizeBenchmark", "BM_DirectorySize", "BM_GduApparentBytes", "gdu -n"),
    ("folder size (directorySize), 200,000 files", "DirectorySizeBenchmark", "BM_DirectorySize", "BM_DuApparentBytes", "du -sb"),
    ("junk scan, 200,000 files", "JunkScanBenchmark", "BM_ScanIncrementally", "BM_GduApparentBytes", "gdu -n"),
    ("junk scan, 200,000 files", "JunkScanBenchmark", "BM_ScanIncrementally", "BM_DuApparentBytes", "du -sbc"),
    ("space hogs, 200,000 files", "JunkScanBenchmark", "BM_PerformDeepScan", "BM_GduApparentBytes", "gdu -n"),
    ("storage lens, 200,000 files", "StorageLensScanBenchmark", "BM_StorageLensScan", "BM_GduNoProgress", "gdu -n"),
    ("storage lens, 200,000 files", "StorageLensScanBenchmark", "BM_StorageLensScan", "BM_DuApparentBytes", "du -sbc"),
    ("large files, 200,000 files", "LargeFileScanBenchmark", "BM_LargeFileScan", "BM_GduNoProgress", "gdu -n"),
    ("disk categories, cold", "DiskCategoryBenchmark", "BM_CategoryWalkerCold", "BM_DuCold", "du"),
    ("disk categories, warm", "DiskCategoryBenchmark", "BM_CategoryWalkerWarm", "BM_DuWarm", "du"),
    ("messenger caches", "MessengerScanBenchmark", "BM_MessengerScan", "BM_DuApparentBytes", "du -sbc"),
    ("smart care scan", "SmartCareScanBenchmark", "BM_SmartCareScan", "BM_DuApparentBytes", "du -sbc"),
    ("time machine candidates", "TimeMachineScanBenchmark", "BM_TimeMachineCandidateScan", "BM_DuApparentBytes", "du -sbc"),
    ("installed apps", "InstalledAppsBenchmark", "BM_InstalledApps", "BM_DuApparentBytes", "du -sb"),
    ("duplicate finder, {files} files", "DuplicateScanBenchmark", "BM_DuplicateFinderScan", "BM_JdupesRecursive", "jdupes -r"),
    ("duplicate finder, shaped tree of {files} files, repeated call", "DuplicateShapesBenchmark", "BM_ShapedFinderScan",
     "BM_ShapedJdupes", "jdupes -r -A"),
    ("duplicate finder, shaped tree of {files} files, first call of a new process", "DuplicateShapesBenchmark",
     "BM_ShapedFinderProcess", "BM_ShapedJdupes", "jdupes -r -A"),
    ("duplicate finder, shaped tree of {files} files, repeated call, beside stress-ng --cpu 8",
     "DuplicateShapesBenchmark", "BM_ShapedFinderScanLoaded", "BM_ShapedJdupesLoaded", "jdupes -r -A"),
    ("duplicate finder, shaped tree of {files} files, first call of a new process, beside stress-ng --cpu 8",
     "DuplicateShapesBenchmark", "BM_ShapedFinderProcessLoaded", "BM_ShapedJdupesLoaded", "jdupes -r -A"),
    ("folder size, cold shaped home of {files} files, repeated call", "ShapedHomeWalkBenchmark",
     "BM_ShapedColdFolderSizeScan", "BM_ShapedColdGdu", "gdu -n -a, cold"),
    ("folder size, cold shaped home of {files} files, first call of a new process", "ShapedHomeWalkBenchmark",
     "BM_ShapedColdFolderSizeProcess", "BM_ShapedColdGdu", "gdu -n -a, cold"),
    ("junk scan, cold shaped home of {files} files, repeated call", "ShapedHomeWalkBenchmark",
     "BM_ShapedColdJunkScan", "BM_ShapedColdGdu", "gdu -n -a, cold"),
    ("junk scan, cold shaped home of {files} files, first call of a new process", "ShapedHomeWalkBenchmark",
     "BM_ShapedColdJunkProcess", "BM_ShapedColdGdu", "gdu -n -a, cold"),
    ("folder size, cold shaped home of {files} files, repeated call, beside stress-ng --cpu 8", "ShapedHomeWalkBenchmark",
     "BM_ShapedColdFolderSizeScanLoaded", "BM_ShapedColdGduLoaded", "gdu -n -a, cold"),
    ("folder size, cold shaped home of {files} files, first call of a new process, beside stress-ng --cpu 8",
     "ShapedHomeWalkBenchmark", "BM_ShapedColdFolderSizeProcessLoaded", "BM_ShapedColdGduLoaded", "gdu -n -a, cold"),
    ("junk scan, cold shaped home of {files} files, repeated call, beside stress-ng --cpu 8", "ShapedHomeWalkBenchmark",
     "BM_ShapedColdJunkScanLoaded", "BM_ShapedColdGduLoaded", "gdu -n -a, cold"),
    ("junk scan, cold shaped home of {files} files, first call of a new process, beside stress-ng --cpu 8",
     "ShapedHomeWalkBenchmark", "BM_ShapedColdJunkProcessLoaded", "BM_ShapedColdGduLoaded", "gdu -n -a, cold"),
    ("duplicate digests", "DuplicateScanBenchmark", "BM_FileDigestSha256", "BM_Sha256sum", "sha256sum"),
    ("deep scan (rules + digests), {files} files", "DeepScanBenchmark", "BM_DeepScanCustomDirectories", "BM_YaraRecursive", "yara -r"),
    ("deep scan (rules + digests), {files} files", "DeepScanBenchmark", "BM_DeepScanCustomDirectories", "BM_ClamscanRecursive", "clamscan -r"),
    ("deep scan digests", "DeepScanBenchmark", "BM_ScanHashing", "BM_Sha256sum", "sha256sum"),
    ("file digest, small files", "FileDigestBenchmark", "BM_FileDigestSmallFiles", "BM_Sha256sumSmallFiles", "sha256sum"),
    ("file digest, large files", "FileDigestBenchmark", "BM_FileDigestLargeFiles", "BM_Sha256sumLargeFiles", "sha256sum"),
    ("code signature check", "CodeSignValidatorBenchmark", "BM_UncachedValidation", "BM_Sha256sum", "sha256sum"),
    ("shredder, three passes", "FileShredderBenchmark", "BM_ShredderMilitaryDoD", "BM_GnuShredThreePasses", "shred -n3"),
    ("shredder, zero pass", "FileShredderBenchmark", "BM_ShredderSecureZero", "BM_GnuShredZeroPass", "shred -z"),
    ("process table refresh, {processes} planted processes", "ProcessTableBenchmark", "ProcessTableRefresh",
     "PsListing", "ps -A -o pid,ppid,pcpu,rss,comm"),
    ("process table refresh, {processes} planted processes, beside stress-ng --cpu 8", "ProcessTableBenchmark",
     "ProcessTableRefreshLoaded", "PsListingLoaded", "ps -A -o pid,ppid,pcpu,rss,comm"),
    ("process tree audit, {processes} planted processes, repeated call", "AuditorsBenchmark", "BM_AuditProcessTree",
     "BM_PsProcessList", "ps -A -o pid,ppid,pcpu,rss,comm"),
    ("process tree audit, {processes} planted processes, first call of a new process", "AuditorsBenchmark",
     "BM_ProcessTreeAuditProcess", "BM_PsProcessList", "ps -A -o pid,ppid,pcpu,rss,comm"),
    ("process tree audit, {processes} planted processes, repeated call, beside stress-ng --cpu 8", "AuditorsBenchmark",
     "BM_AuditProcessTreeLoaded", "BM_PsProcessListLoaded", "ps -A -o pid,ppid,pcpu,rss,comm"),
    ("process tree audit, {processes} planted processes, first call of a new process, beside stress-ng --cpu 8",
     "AuditorsBenchmark", "BM_ProcessTreeAuditProcessLoaded", "BM_PsProcessListLoaded", "ps -A -o pid,ppid,pcpu,rss,comm"),
    ("socket audit, {sockets} planted sockets in {processes} processes, repeated call", "AuditorsBenchmark",
     "BM_InspectActiveSockets", "BM_SsTunap", "ss -tunap"),
    ("socket audit, {sockets} planted sockets in {processes} processes, first call of a new process", "AuditorsBenchmark",
     "BM_SocketAuditProcess", "BM_SsTunap", "ss -tunap"),
    ("socket audit, {sockets} planted sockets in {processes} processes, repeated call, beside stress-ng --cpu 8",
     "AuditorsBenchmark", "BM_InspectActiveSocketsLoaded", "BM_SsTunapLoaded", "ss -tunap"),
    ("socket audit, {sockets} planted sockets in {processes} processes, first call of a new process, beside stress-ng "
     "--cpu 8", "AuditorsBenchmark", "BM_SocketAuditProcessLoaded", "BM_SsTunapLoaded", "ss -tunap"),
    ("Trash size and listing, 20,000 entries", "TrashListingBenchmark", "BM_TrashEntriesAndSize", "BM_DuTrash", "du -sb"),
    ("3,000 files to the Trash, 400 extra mounts", "TrashPaceBenchmark", "BM_MoveToTrash", "BM_GioTrash", "gio trash"),
    ("Trash emptied, 20,000 entries, with progress", "TrashPaceBenchmark", "BM_EmptyTrash", "BM_RmRf", "rm -rf"),
    ("hosts blocklist load", "HostsBlocklistBenchmark", "BM_LoadBlockedHosts", "BM_GrepCount", "grep -c"),
    ("one text read from QML", "TextsBenchmark", "TextsReadOneKeyFromQml", "TextLookupInCpp", "a hash lookup in C++"),
    ("file events", "FileEventsBenchmark", "BM_SentinelWatchAndDeliver", "BM_InotifywaitWatchAndDeliver", "inotifywait"),
]

# Peak memory beside the peer's, both of a whole process: name, program, ours, peer, what
# the peer is; the median of the repetitions' `peak_MB` counters (lower is leaner).
PEAK_MEMORY = [
    ("duplicate finder, {files} files, peak memory, whole process", "DuplicateScanBenchmark", "BM_DuplicateFinderProcess",
     "BM_JdupesRecursive", "jdupes -r"),
    ("duplicate finder, shaped tree of {files} files, peak memory, whole process", "DuplicateShapesBenchmark",
     "BM_ShapedFinderProcess", "BM_ShapedJdupes", "jdupes -r -A"),
    ("folder size, cold shaped home of {files} files, peak memory, whole process", "ShapedHomeWalkBenchmark",
     "BM_ShapedColdFolderSizeProcess", "BM_ShapedColdGdu", "gdu -n -a"),
    ("junk scan, cold shaped home of {files} files, peak memory, whole process", "ShapedHomeWalkBenchmark",
     "BM_ShapedColdJunkProcess", "BM_ShapedColdGdu", "gdu -n -a"),
    ("duplicate finder, shaped tree of {files} files, peak memory, whole process, beside stress-ng --cpu 8",
     "DuplicateShapesBenchmark", "BM_ShapedFinderProcessLoaded", "BM_ShapedJdupesLoaded", "jdupes -r -A"),
    ("socket audit, {sockets} planted sockets in {processes} processes, peak memory, whole process",
     "AuditorsBenchmark", "BM_SocketAuditProcess", "BM_SsTunap", "ss -tunap"),
    ("socket audit, {sockets} planted sockets in {processes} processes, peak memory, whole process, beside "
     "stress-ng --cpu 8", "AuditorsBenchmark", "BM_SocketAuditProcessLoaded", "BM_SsTunapLoaded", "ss -tunap"),
    ("process tree audit, {processes} planted processes, peak memory, whole process", "AuditorsBenchmark",
     "BM_ProcessTreeAuditProcess", "BM_PsProcessList", "ps -A -o pid,ppid,pcpu,rss,comm"),
    ("process tree audit, {processes} planted processes, peak memory, whole process, beside stress-ng --cpu 8",
     "AuditorsBenchmark", "BM_ProcessTreeAuditProcessLoaded", "BM_PsProcessListLoaded",
     "ps -A -o pid,ppid,pcpu,rss,comm"),
]

# The home walks beside gdu, one round a repetition with both sides in it (HomeWalkBenchmark):
# name, benchmark. Cold rows add the disk's counters of both sides; large rows their peaks.
HOME_WALKS = [
    ("folder size (directorySize)", "FolderSize"),
    ("junk scan", "JunkScan"),
    ("storage lens", "StorageLens"),
    ("disk categories", "DiskCategories"),
    ("large files", "LargeFiles"),
]

# The disk benchmark beside fio: counters of one benchmark, throughput (higher is faster).
THROUGHPUT = [
    ("disk benchmark, write", "write_MBs", "MB/s"),
    ("disk benchmark, read", "read_MBs", "MB/s"),
    ("disk benchmark, random write", "randwrite_IOPS", "IOPS"),
    ("disk benchmark, random read", "randread_IOPS", "IOPS"),
]

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load(folder, program):
    path = os.path.join(folder, program + ".json")
    try:
        with open(path) as f:
            return json.load(f).get("benchmarks", [])
    except (OSError, ValueError):
        return None


def base(run):
    # "BM_X/iterations:3/repeats:3/real_time" is BM_X.
    return run.get("run_name", run["name"]).split("/")[0]


def median_ms(runs, name):
    """The median of the repetitions (or of the runs) in milliseconds; None when skipped."""
    chosen = [r for r in runs if base(r) == name and r.get("aggregate_name") == "median"]
    if not chosen:
        chosen = [r for r in runs if base(r) == name and r.get("run_type") != "aggregate"]
    chosen = [r for r in chosen if not r.get("error_occurred")]
    if not chosen:
        return None
    values = sorted(r["real_time"] * TO_MS[r.get("time_unit", "ns")] for r in chosen)
    return values[len(values) // 2]


def median_counter(runs, name, counter):
    """The median of one counter over the repetitions; None when skipped."""
    values = sorted(r[counter] for r in runs if base(r) == name and r.get("run_type") != "aggregate"
                    and not r.get("error_occurred") and counter in r)
    return values[len(values) // 2] if values else None


def sized(name, runs, *benchmarks):
    """`name` with each of "{files}", "{processes}" and "{sockets}" replaced by the size the
    first of `benchmarks` reporting that counter ran."""
    for counter in ("files", "processes", "sockets"):
        field = "{" + counter + "}"
        if field not in name:
            continue
        for bench in benchmarks:
            value = median_counter(runs or [], bench, counter)
            if value is not None:
                name = name.replace(field, "{:,}".format(int(value)))
                break
        else:
            name = name.replace(field + " " + counter, counter + " (size not reported)").replace(field, "?")
    return name


def lynis_ms(path):
    """The median of lynis's runs in milliseconds and the exit statuses other than 0 (a run
    that stopped early is not a quick one: the line says so), or why there is no figure."""
    try:
        with open(path) as f:
            lines = f.read().splitlines()
    except OSError:
        return "lynis did not run"
    times, statuses = [], set()
    for line in lines:
        words = line.replace("(", " ").replace(")", " ").split()
        # "run 1: 5321 ms (exit status 0)"
        if len(words) == 7 and words[0] == "run" and words[3] == "ms":
            times.append(float(words[2]))
            if words[6] != "0":
                statuses.add(words[6])
    if not times:
        return lines[-1] if lines else "lynis gave no figures"
    times.sort()
    return times[len(times) // 2], sorted(statuses)


def middle(values):
    """The middle value of a list (the upper one of an even count)."""
    return sorted(values)[len(values) // 2]


def ratio(r):
    """Two decimals, more where two would show nothing (a peer hundreds of times slower)."""
    return "%.2f" % r if r >= 0.01 else "%.4f" % r


def shown(ms):
    if ms >= 100:
        return "%.0f ms" % ms
    if ms >= 1:
        return "%.1f ms" % ms
    if ms >= 1e-3:
        return "%.2f us" % (ms * 1e3)
    return "%.1f ns" % (ms * 1e6)


def round_counters(runs, name, counter):
    """One counter of each round (repetition) of a benchmark, in the rounds' order."""
    return [r[counter] for r in runs if base(r) == name and r.get("run_type") != "aggregate"
            and not r.get("error_occurred") and counter in r]


def home_walks(folder):
    runs = load(folder, "HomeWalkBenchmark")
    if runs is None:
        if os.path.exists(os.path.join(folder, "HomeWalkBenchmark.log")):
            print("home walks vs gdu -n -a: not run (HomeWalkBenchmark did not finish)")
        return
    for kind in ("Cold", "Large"):
        for name, title in HOME_WALKS:
            bench = "BM_" + kind + title
            ours, peer = round_counters(runs, bench, "ours_ms"), round_counters(runs, bench, "gdu_ms")
            files = round_counters(runs, bench, "files")
            label = "%s, %s files%s vs gdu -n -a%s" % (
                name, "{:,}".format(int(files[0])) if files else "?", ", cold" if kind == "Cold" else "",
                " cold" if kind == "Cold" else "")
            if not ours or not peer:
                print("%s: not measured (%s skipped)" % (label, bench))
                continue
            a, b = middle(ours), middle(peer)
            rounds = [o / p for o, p in zip(ours, peer) if p > 0]
            extra = "rounds %s-%s" % (ratio(min(rounds)), ratio(max(rounds))) if rounds else ""
            if kind == "Cold":
                def disk(who):
                    return "busy %.0f %%, %.1f requests in flight, %d reads, %.0f MB" % (
                        100 * middle(round_counters(runs, bench, who + "_busy")),
                        middle(round_counters(runs, bench, who + "_in_flight")),
                        middle(round_counters(runs, bench, who + "_reads")),
                        middle(round_counters(runs, bench, who + "_read_MB")))
                extra += "; disk while ours ran: %s; while gdu ran: %s" % (disk("ours"), disk("gdu"))
            print("%s: ours %s, peer %s, ratio %s (%s)" % (label, shown(a), shown(b), ratio(a / b), extra))
            if kind == "Large":
                pa = middle(round_counters(runs, bench, "ours_peak_MB"))
                pb = middle(round_counters(runs, bench, "gdu_peak_MB"))
                print("%s peak memory, whole process: ours %.1f MB, peer %.1f MB, ratio %.2f"
                      % (label, pa, pb, pa / pb if pb else 0))


def main(folder):
    for name, program, ours, peer, peer_name in TIMED:
        runs = load(folder, program)
        label = "%s vs %s" % (sized(name, runs, ours, peer), peer_name)
        if runs is None and not os.path.exists(os.path.join(folder, program + ".log")):
            continue  # not asked for
        if runs is None:
            print("%s: not run (%s did not finish)" % (label, program))
            continue
        a, b = median_ms(runs, ours), median_ms(runs, peer)
        if a is None or b is None:
            print("%s: not measured (%s skipped)" % (label, ours if a is None else peer))
            continue
        print("%s: ours %s, peer %s, ratio %s" % (label, shown(a), shown(b), ratio(a / b)))

    for name, program, ours, peer, peer_name in PEAK_MEMORY:
        runs = load(folder, program)
        if runs is None:
            continue  # reported with the times above
        name = sized(name, runs, ours, peer)
        label = "%s vs %s" % (name, peer_name)
        a, b = median_counter(runs, ours, "peak_MB"), median_counter(runs, peer, "peak_MB")
        if a is None or b is None:
            print("%s: not measured (%s skipped)" % (label, ours if a is None else peer))
            continue
        print("%s: ours %.1f MB, peer %.1f MB, ratio %.2f" % (label, a, b, a / b))
        for counter, what, alike in (("identical_groups", "groups", "identical, path for path"),
                                     ("identical_sockets", "sockets", "identical, holder for holder")):
            same = median_counter(runs, peer, counter)
            if same is not None:
                print("%s, %s: %s" % (name.split(" peak")[0] + " vs " + peer_name, what,
                                      alike if same == 1 else "NOT identical"))

    home_walks(folder)

    runs = load(folder, "DiskBenchmarkVsFioBenchmark")
    asked = os.path.exists(os.path.join(folder, "DiskBenchmarkVsFioBenchmark.log"))
    for name, counter, unit in THROUGHPUT if asked else []:
        label = "%s vs fio (throughput)" % name
        rounds = [r for r in (runs or []) if r.get("run_type") == "iteration" and not r.get("error_occurred")
                  and "engine_" + counter in r]
        if not rounds:
            print("%s: not run" % label)
            continue
        ours = middle([r["engine_" + counter] for r in rounds])
        theirs = middle([r["fio_" + counter] for r in rounds])
        # Each round pairs the two sides within seconds of each other, so the median of the
        # rounds' own ratios is shown beside the ratio of the two medians.
        ratios = [r[counter + "_ratio"] for r in rounds]
        # How many requests each side's 4 MiB transfers took at the disk (one from a buffer whose
        # pages lie side by side).
        requests = ""
        if counter == "read_MBs" and all("engine_read_requests_per_transfer" in r for r in rounds):
            huge = all(r.get("fio_read_huge_pages") == 1 for r in rounds)
            requests = "; requests per transfer: ours %.1f, fio's %.1f, %s" % (
                middle([r["engine_read_requests_per_transfer"] for r in rounds]),
                middle([r["fio_read_requests_per_transfer"] for r in rounds]),
                "fio's buffer in huge pages as ours" if huge
                else "fio's buffer in 4 KiB pages: no huge pages could be reserved for it (run as root)")
        print("%s: ours %.1f %s, peer %.1f %s, ratio %.2f (rounds %.2f-%.2f, median of rounds %.2f%s)"
              % (label, ours, unit, theirs, unit, ours / theirs if theirs else 0, min(ratios), max(ratios),
                 middle(ratios), requests))

    # fio's random reads beside the same calls in a plain loop: the engine is held to the loop
    # too, and fio's own share of it says how much of fio's figure is fio's own work.
    rounds = [r for r in (runs or []) if r.get("run_type") == "iteration" and not r.get("error_occurred")
              and r.get("plain_randread_IOPS", 0) > 0]
    if asked:
        label = "disk benchmark, random read vs the same calls in a plain loop (throughput)"
        if not rounds:
            print("%s: not run" % label)
        else:
            ours = middle([r["engine_randread_IOPS"] for r in rounds])
            plain = middle([r["plain_randread_IOPS"] for r in rounds])
            ratios = [r["randread_plain_ratio"] for r in rounds]
            print("%s: ours %.1f IOPS, peer %.1f IOPS, ratio %.2f (rounds %.2f-%.2f, median of rounds %.2f; "
                  "fio's median of rounds %.2f)"
                  % (label, ours, plain, ours / plain, min(ratios), max(ratios), middle(ratios),
                     middle([r["fio_randread_plain_ratio"] for r in rounds])))

    # The quick Guard scan beside lynis, whose runs scripts/bench times in a shell (lynis.log).
    runs = load(folder, "GuardQuickScanBenchmark")
    if runs is not None or os.path.exists(os.path.join(folder, "GuardQuickScanBenchmark.log")):
        label = "guard quick scan vs lynis audit system --quick"
        ours = median_ms(runs or [], "BM_GuardQuickScan")
        lynis = lynis_ms(os.path.join(folder, "lynis.log"))
        if ours is None:
            print("%s: not run (GuardQuickScanBenchmark did not finish)" % label)
        elif isinstance(lynis, str):
            print("%s: not measured (%s)" % (label, lynis))
        else:
            peer, statuses = lynis
            note = " (lynis exit status %s)" % ", ".join(statuses) if statuses else ""
            print("%s: ours %s, peer %s, ratio %s%s" % (label, shown(ours), shown(peer), ratio(ours / peer), note))

    # Whatever the shell scripts wrote as finished lines (top).
    extra = os.path.join(folder, "lines.txt")
    if os.path.exists(extra):
        with open(extra) as f:
            sys.stdout.write(f.read())


if __name__ == "__main__":
    main(sys.argv[1])
