#!/usr/bin/env python3
"""Whole-process times of "Kalkuler alt" in the run mode beside EPANET's own solver.

    python3 bench/mot_epanet.py [--bygg build] [--runder 11] [--epanet-kilde DIR] [ANTALL ...]

Builds EPANET's command-line solver from ../shared/anchors/epanet-2.3.5 (outside the
source tree, in /tmp/epanet-build, once), then for each ANTALL (default 10000 and
100000) writes the same chain twice: as an EPANET input file (a reservoir and ANTALL
pipes of 10 m, 90 mm, Darcy-Weisbach, 10 l/s drawn at the end) and as a database
with one run of ANTALL components (build/bench/bench_lagrunde). It then runs, in
alternating order, round after round:

  epanet    runepanet NETT.inp RAPPORT.rpt
  første    varnholt-kalk --database on a fresh copy (every record gets new results,
            the ".backup" copy for "Angre" included)
  gjentatt  varnholt-kalk --database on the file already walked (nothing to write)

and prints the medians and the ratios to EPANET. Start-up is measured on a
database with one component. Nothing here is part of the test run.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

KILDE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EPANET_KILDE = os.path.normpath(os.path.join(KILDE, "..", "shared", "anchors", "epanet-2.3.5"))
EPANET_BYGG = "/tmp/epanet-build"


def bygg_epanet(kilde):
    runepanet = os.path.join(EPANET_BYGG, "bin", "runepanet")
    if not os.path.exists(runepanet):
        subprocess.run(["cmake", "-S", kilde, "-B", EPANET_BYGG, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release"], check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["ninja", "-C", EPANET_BYGG, "runepanet"], check=True, stdout=subprocess.DEVNULL)
    return runepanet


def skriv_inp(fil, antall):
    with open(fil, "w") as f:
        f.write("[TITLE]\nKjede av %d rør\n\n[JUNCTIONS]\n" % antall)
        for i in range(1, antall + 1):
            f.write(" J%d\t0\t%s\n" % (i, "10" if i == antall else "0"))
        f.write("\n[RESERVOIRS]\n R1\t200\n\n[PIPES]\n")
        for i in range(1, antall + 1):
            fra = "R1" if i == 1 else "J%d" % (i - 1)
            f.write(" P%d\t%s\tJ%d\t10\t90\t0.01\t0\tOpen\n" % (i, fra, i))
        f.write("\n[OPTIONS]\n Units LPS\n Headloss D-W\n\n[END]\n")


def tid(kommando, miljo, forbered=None):
    if forbered:
        forbered()
    start = time.perf_counter()
    r = subprocess.run(kommando, env=miljo, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    slutt = time.perf_counter()
    if r.returncode != 0:
        sys.exit("%s: avslutningskode %d\n%s" % (kommando[0], r.returncode, r.stderr.decode(errors="replace")))
    return slutt - start


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--bygg", default=os.path.join(KILDE, "build"))
    a.add_argument("--runder", type=int, default=11)
    a.add_argument("--epanet-kilde", default=EPANET_KILDE, help="EPANET's source (default ../shared/anchors/epanet-2.3.5)")
    a.add_argument("antall", nargs="*", type=int, default=[10000, 100000])
    v = a.parse_args()
    kalk = os.path.join(v.bygg, "varnholt-kalk")
    lagrunde = os.path.join(v.bygg, "bench", "bench_lagrunde")
    for f in (kalk, lagrunde):
        if not os.path.exists(f):
            sys.exit("mangler %s: bygg først (bash scripts/build.sh)" % f)
    runepanet = bygg_epanet(v.epanet_kilde)

    mappe = tempfile.mkdtemp(prefix="varnholt-mot-epanet-")
    miljo = dict(os.environ, APPDATA=os.path.join(mappe, "appdata"), QT_QPA_PLATFORM="offscreen")
    try:
        # Start-up: a database with one component.
        en = os.path.join(mappe, "en.fluxa")
        subprocess.run([lagrunde, en, "1"], env=miljo, check=True, stdout=subprocess.DEVNULL)
        tid([kalk, "--database", en], miljo)
        oppstart = statistics.median(tid([kalk, "--database", en], miljo) for _ in range(v.runder))
        print("oppstart, én komponent: %.1f ms" % (oppstart * 1000))
        print()
        print("%8s %10s %10s %10s %8s %8s" % ("antall", "epanet", "første", "gjentatt", "første/", "gjentatt/"))
        for n in v.antall:
            inp = os.path.join(mappe, "kjede%d.inp" % n)
            rpt = os.path.join(mappe, "kjede%d.rpt" % n)
            mal = os.path.join(mappe, "mal%d.fluxa" % n)
            db = os.path.join(mappe, "run%d.fluxa" % n)
            skriv_inp(inp, n)
            subprocess.run([lagrunde, mal, str(n)], env=miljo, check=True, stdout=subprocess.DEVNULL)

            def fersk():
                shutil.copyfile(mal, db)
                for rest in (db + ".backup",):
                    if os.path.exists(rest):
                        os.remove(rest)
                subprocess.run(["sync"])

            ep, forste, gjentatt = [], [], []
            tid([runepanet, inp, rpt], miljo)  # warm the page cache for both
            for _ in range(v.runder):
                ep.append(tid([runepanet, inp, rpt], miljo))
                forste.append(tid([kalk, "--database", db], miljo, fersk))
                gjentatt.append(tid([kalk, "--database", db], miljo))
            fersk()
            tid([kalk, "--database", db], miljo)
            backup = os.path.exists(db + ".backup")
            e, f, g = (statistics.median(x) for x in (ep, forste, gjentatt))
            print("%8d %8.1f ms %8.1f ms %8.1f ms %8.2f %8.2f" % (n, e * 1000, f * 1000, g * 1000, f / e, g / e))
            print("%8s første gang laget sikkerhetskopien .backup: %s" % ("", "ja" if backup else "nei"))
        print()
        print("(medianer av %d vekslende runder, hele prosesser)" % v.runder)
    finally:
        shutil.rmtree(mappe, ignore_errors=True)


if __name__ == "__main__":
    main()
