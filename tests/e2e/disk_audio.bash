# Shared by the end-to-end scripts that listen (sourced after xvfb_session.bash, not a test
# itself): SDL's disk audio driver writes the mixed stream into $stream at the device's pace,
# 16-bit stereo at 44100 Hz, and these read stretches of it. Start the program with
# SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$stream".

readonly bytes_per_second=$((44100 * 2 * 2))
readonly stream=$work_dir/stream.raw

stream_size() {
    stat -c %s "$stream" 2>/dev/null || echo 0
}

# Root mean square of the samples between byte offsets $1 and $2 of the stream.
loudness() {
    od -An -v -t d2 -j "$1" -N $(($2 - $1)) "$stream" |
        awk '{ for (i = 1; i <= NF; i++) { sum += $i * $i; n++ } }
             END { printf "%.0f\n", n ? sqrt(sum / n) : 0 }'
}

# The loudness of the next $1 tenths of a second the device plays (device time: a loaded machine
# only makes the wait longer).
listen() {
    local from bytes deadline=$((SECONDS + 60))
    from=$(stream_size)
    bytes=$(($1 * bytes_per_second / 10))
    while (($(stream_size) < from + bytes)); do
        expect_running "while the script listened"
        ((SECONDS < deadline)) || fail "the sound stream stopped growing"
        sleep 0.1
    done
    loudness "$from" $((from + bytes))
}

# Where the stream between byte offsets $1 and $2 falls silent for good: the largest sample of
# its last millisecond before the silence and the loudness of the 50 ms before that, as
# "LAST BEFORE"; nothing when the stretch holds no sound or too little before the silence. Our
# sounds swing tenfold from one millisecond to the next, so a stretch's loudness cannot tell a
# fade's end from a quiet moment; but a 15 ms fade ends where the level has all but reached
# nothing, while a cut ends on a sample of the sound's own size.
edge_of_silence() {
    od -An -v -t d2 -j "$1" -N $(($2 - $1)) "$stream" |
        awk '{ for (i = 1; i <= NF; i++) sample[n++] = $i }
             function rms(from, to,   i, sum) {
                 for (i = from; i < to; i++) sum += sample[i] * sample[i]
                 return sqrt(sum / (to - from))
             }
             function peak(from, to,   i, largest) {
                 for (i = from; i < to; i++)
                     if (sample[i] > largest || -sample[i] > largest)
                         largest = sample[i] < 0 ? -sample[i] : sample[i]
                 return largest
             }
             END {
                 end = -1
                 for (i = 0; i < n; i++) if (sample[i] != 0) end = i + 1
                 last = 88; before = 4410   # 1 ms and 50 ms of 44100 stereo frames
                 if (end < last + before) exit
                 printf "%.0f %.0f\n", peak(end - last, end), rms(end - last - before, end - last)
             }'
}
