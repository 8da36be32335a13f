#!/usr/bin/python3
"""Writes the accuracy table that the "Validity and accuracy" window shows.

Compares this program's density, isobaric heat capacity and speed of sound on
a grid of states, and its vapour pressure along the saturation curve, with
IAPWS-95, the current international formulation for water, as computed by
Debian's python3-iapws (its IAPWS95 class).  The program's values come from
its own numerical core through the small tool hgk_states, built here.

    /usr/bin/python3 tools/accuracy_table.py [build-directory]

writes app/help/accuracy-states.csv and app/help/accuracy-saturation.csv,
which are committed; the build and the tests do not need Python.
"""
import csv
import math
import os
import subprocess
import sys

import iapws
from iapws import IAPWS95

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "app", "help")
MOLAR_MASS = 18.01528  # g/mol, as in the program

# The grid lies inside the range where IAPWS-95 rests on measurements
# (to 1273 K and 1000 MPa); beyond it both equations extrapolate.
TEMPERATURES_C = [25, 100, 200, 300, 400, 500, 700, 1000]
PRESSURES_MPA = [0.1, 1, 10, 25, 100, 500, 1000]
SATURATION_K = [273.16, 300, 350, 400, 450, 500, 550, 600, 620, 640, 645, 647]


# IAPWS-95's temperatures are on ITS-90, the equation's on IPTS-68: both are
# compared at the same physical temperature, the equation's at T68 = T90 -
# (T90 - T68), by the conversion polynomial of Rusby (1991) that the
# program's procedures use (procedures/TemperatureScale.cpp).
RUSBY = [-0.148759, -0.267408, 1.080760, 1.269056, -4.089591, -1.871251, 7.438081, -3.536296]
RUSBY_HIGH = [7.8687209e1, -4.7135991e-1, 1.0954715e-3, -1.2357884e-6, 6.7736583e-10, -1.4458081e-13]


def t90_minus_t68(t68):
    if t68 < 73.15:
        return 0.0
    t = t68 - 273.15
    if t68 < 630.74 + 273.15:
        return sum(a * (t / 630.0) ** (i + 1) for i, a in enumerate(RUSBY))
    if t68 < 1064.43 + 273.15:
        return sum(c * t ** i for i, c in enumerate(RUSBY_HIGH))
    return -0.25 * (t68 / 1337.33) ** 2


def to_ipts68(t90):
    t68 = t90
    for _ in range(6):
        t68 = t90 - t90_minus_t68(t68)
    return t68


def hgk_tool(build):
    subprocess.run(["cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release"], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", "hgk_states"], check=True, stdout=subprocess.DEVNULL)
    return os.path.join(build, "hgk_states")


def ask(tool, requests):
    done = subprocess.run([tool], input="".join(r + "\n" for r in requests), capture_output=True, text=True,
                          check=True)
    return [line.split() for line in done.stdout.splitlines()]


def deviation(value, reference):
    """Per cent deviation of value from reference; empty when there is none."""
    if not value or not reference or not math.isfinite(value):
        return ""
    return f"{100.0 * (value - reference) / reference:.3g}"


def phase(name):
    name = name.lower()
    if "supercritical" in name:
        return "supercritical"
    return "liquid" if "liquid" in name else "vapour"


def header(out, what):
    out.write(f"# {what}\n")
    out.write("# At the same physical temperature: T_K on ITS-90 (IAPWS-95's), the equation's at the same T on IPTS-68.\n")
    out.write(f"# Reference: IAPWS-95 as computed by python3-iapws {iapws.__version__}.\n")
    out.write("# Written by tools/accuracy_table.py; deviations are 100 (program - IAPWS-95) / IAPWS-95 in per cent.\n")


def states(tool):
    grid = []
    for t_c in TEMPERATURES_C:
        for p in PRESSURES_MPA:
            t = t_c + 273.15
            ref = IAPWS95(T=t, P=p)
            # The reference density picks the phase: the program's solver
            # starts from it and finds its own root of that phase.
            grid.append((t, p, ref))
    answers = ask(tool, [f"state {to_ipts68(t)!r} {p!r} {1000.0 * MOLAR_MASS / ref.rho!r}" for t, p, ref in grid])
    rows = []
    for (t, p, ref), answer in zip(grid, answers):
        _, _, _, v, rho, cp, w = answer
        v, rho, cp, w = float(v), float(rho), float(cp), float(w)
        # The program gives no speed of sound where (dP/drho) cp/cv is not
        # positive, and nothing at all where its solver found no volume.
        has_w = v > 0 and w > 0
        rows.append({
            "T_K": f"{t:.2f}", "P_MPa": f"{p:g}", "phase": phase(ref.phase),
            "rho_iapws95": f"{ref.rho:.6g}", "rho_program": f"{rho:.6g}" if v > 0 else "",
            "rho_dev_pct": deviation(rho, ref.rho) if v > 0 else "",
            "cp_iapws95": f"{ref.cp:.6g}", "cp_program": f"{cp:.6g}" if v > 0 else "",
            "cp_dev_pct": deviation(cp, ref.cp) if v > 0 else "",
            "w_iapws95": f"{ref.w:.6g}", "w_program": f"{w:.6g}" if has_w else "",
            "w_dev_pct": deviation(w, ref.w) if has_w else "",
        })
    path = os.path.join(OUT, "accuracy-states.csv")
    with open(path, "w", newline="") as out:
        header(out, "Density rho (kg/m3), isobaric heat capacity cp (kJ/(kg K)) and speed of sound w (m/s).")
        writer = csv.DictWriter(out, fieldnames=list(rows[0]), lineterminator="\n")
        writer.writeheader()
        writer.writerows(rows)
    return path


def saturation(tool):
    refs = [(t, IAPWS95(T=t, x=0).P) for t in SATURATION_K]
    # The equation at T68; the saturation curve, a correlation on ITS-90
    # like IAPWS-95, at T90.
    on68 = ask(tool, [f"sat {to_ipts68(t)!r}" for t, _ in refs])
    on90 = ask(tool, [f"sat {t!r}" for t, _ in refs])
    rows = []
    for (t, p_ref), a68, a90 in zip(refs, on68, on90):
        p_eq, p_curve = float(a68[2]), float(a90[3])
        rows.append({
            "T_K": f"{t:g}", "P_iapws95": f"{p_ref:.6g}",
            "P_equation": f"{p_eq:.6g}" if p_eq > 0 else "", "P_equation_dev_pct": deviation(p_eq, p_ref),
            "P_curve": f"{p_curve:.6g}", "P_curve_dev_pct": deviation(p_curve, p_ref),
        })
    path = os.path.join(OUT, "accuracy-saturation.csv")
    with open(path, "w", newline="") as out:
        header(out, "Vapour pressure (MPa): from the liquid-vapour equilibrium of the equation and from the "
                    "saturation curve.")
        writer = csv.DictWriter(out, fieldnames=list(rows[0]), lineterminator="\n")
        writer.writeheader()
        writer.writerows(rows)
    return path


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    tool = hgk_tool(build)
    os.makedirs(OUT, exist_ok=True)
    for path in (states(tool), saturation(tool)):
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
