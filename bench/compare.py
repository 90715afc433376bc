#!/usr/bin/env python3
"""Two builds of one Google Benchmark program, side by side in one run.

Runs A and B in turns (A B, B A, A B, ... so neither always goes first), N pairs, and prints per
benchmark the median time of each and the median of the pairs' ratios B / A. On a machine shared
with other work a single run says little; pairs taken close together see the same load.

    bench/compare.py BASE/build/bench/bench_file build/bench/bench_file --pairs 15
    bench/compare.py A B --time real -- --benchmark_filter=Load

Arguments after "--" go to both programs. Not run by the tests.
"""
import argparse
import json
import statistics
import subprocess
import sys


def run(program, extra):
    out = subprocess.run([program, "--benchmark_format=json", *extra], check=True,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        times[b["name"]] = (b["cpu_time"], b["real_time"], b["time_unit"])
    return times


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("a", help="the program to compare against (the ratio's denominator)")
    p.add_argument("b", help="the program compared")
    p.add_argument("--pairs", type=int, default=11, help="runs of each (default 11)")
    p.add_argument("--time", choices=("cpu", "real"), default="cpu",
                   help="which time to compare (default cpu: a save's wait for the disk is real time)")
    p.add_argument("--min-time", default="0.2", help="--benchmark_min_time of each run (default 0.2)")
    argv = sys.argv[1:]
    passed = argv[argv.index("--") + 1:] if "--" in argv else []
    args = p.parse_args(argv[:len(argv) - len(passed) - (1 if "--" in argv else 0)])
    extra = ["--benchmark_min_time=" + args.min_time, *passed]
    pick = 0 if args.time == "cpu" else 1

    samples = {}  # name -> ([a...], [b...], unit)
    for i in range(args.pairs):
        order = (("a", args.a), ("b", args.b)) if i % 2 == 0 else (("b", args.b), ("a", args.a))
        got = {side: run(program, extra) for side, program in order}
        for name, ta in got["a"].items():
            tb = got["b"].get(name)
            if tb is None:
                continue
            s = samples.setdefault(name, ([], [], ta[2]))
            s[0].append(ta[pick])
            s[1].append(tb[pick])
        print(f"pair {i + 1}/{args.pairs} done", file=sys.stderr)

    width = max((len(n) for n in samples), default=10)
    print(f"{args.time} time, median of {args.pairs} runs each; ratio = median of the pairs' B / A")
    print(f"{'benchmark':<{width}}  {'A':>10}  {'B':>10}  {'B / A':>6}  (min..max of the ratios)")
    for name, (a, b, unit) in samples.items():
        ratios = [y / x for x, y in zip(a, b) if x > 0]
        print(f"{name:<{width}}  {statistics.median(a):>8.3f}{unit:>2}  {statistics.median(b):>8.3f}{unit:>2}"
              f"  {statistics.median(ratios):>6.3f}  ({min(ratios):.3f}..{max(ratios):.3f})")


if __name__ == "__main__":
    main()
