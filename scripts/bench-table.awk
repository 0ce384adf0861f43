# Joins the goals (first file) with Google Benchmark's console output (second file). With
# -v markdown=1 the table is written in Markdown, for docs/testing.md.
function ms(value, unit) {
    if (unit == "ns") return value / 1e6
    if (unit == "us") return value / 1e3
    if (unit == "s") return value * 1e3
    return value
}
function kib(text) {
    sub(/^peak_KiB=/, "", text)
    if (text ~ /k$/) { sub(/k$/, "", text); return text * 1000 }
    if (text ~ /M$/) { sub(/M$/, "", text); return text * 1e6 }
    return text + 0
}
FNR == NR {
    if ($0 ~ /^#/ || NF == 0) next
    split($0, f, "|")
    order[++n] = f[1]; figure[f[1]] = f[2]; goal[f[1]] = f[3]; limit[f[1]] = f[4]
    next
}
/_median / {
    name = $1
    sub(/_median$/, "", name)
    sub(/\/iterations:[0-9]+/, "", name)
    sub(/\/manual_time$/, "", name)
    sub(/\/min_time:[0-9.]+$/, "", name)
    median[name] = ms($2, $3)
    for (i = 1; i <= NF; i++)
        if ($i ~ /^peak_KiB=/) median["peak/" name] = kib($i) / 1024
}
END {
    if (markdown) {
        print "| Figure | Goal | Median | Met |"
        print "|---|---|---|---|"
    } else {
        printf "%-50s %-24s %12s  %s\n", "Figure", "Goal", "Median", "Met"
    }
    for (i = 1; i <= n; i++) {
        k = order[i]
        if (!(k in median)) continue
        unit = (k ~ /^peak\//) ? "MB" : "ms"
        value = sprintf("%.3f %s", median[k], unit)
        met = ""
        l = limit[k]
        if (l ~ /^x/) {
            split(substr(l, 2), p, ":")
            if (p[2] in median) {
                met = (median[k] <= p[1] * median[p[2]]) ? "yes" : "no"
                met = met sprintf(" (%.2fx)", median[k] / median[p[2]])
            }
        } else if (l ~ /^\+/) {
            split(substr(l, 2), p, ":")
            if (p[2] in median) {
                met = (median[k] <= median[p[2]] + p[1]) ? "yes" : "no"
                met = met sprintf(" (+%.1f %s)", median[k] - median[p[2]], unit)
            }
        } else if (l != "") {
            met = (median[k] < l + 0) ? "yes" : "no"
        }
        if (markdown)
            printf "| %s | %s | %s | %s |\n", figure[k], goal[k], value, met
        else
            printf "%-50s %-24s %12s  %s\n", figure[k], goal[k], value, met
    }
}
