// The help's texts: each command's usage, kept in one place, and the program's --help.
#include "cli/usage.h"

#include <utility>

namespace varnel {

namespace {

// Each command's part of the help; `COMMAND --help` prints its own, --help all of them.
constexpr std::string_view convertUsage =
    "  varnel-comets convert [--strict] [--allow-empty] [--force] [CRITERIA]\n"
    "                        ELEMENT_LIST OUTPUT\n"
    "      Write the comets of an element list (Soft01Cmt.txt) as a Varnel comet\n"
    "      file: every comet, or those that meet the CRITERIA, in list order.\n"
    "      A list without comets, or a comet file given as the list, is refused.\n"
    "      --strict       write nothing when a value is not a number\n"
    "      --allow-empty  write a file of no comet when none meets the CRITERIA\n"
    "      --force        replace an OUTPUT that is an element list\n";
// usageOf appends these texts with nothing between them, so each has to end in a line feed, and
// each literal within it too: adjacent literals are joined as they stand, and a missing \n would
// run two lines together. The lines are wrapped and indented by hand, as nothing reflows them. The
// bar between --strict and --elements-only shows them as alternatives, and --force is explained
// twice because the file it may replace depends on --elements-only.
constexpr std::string_view fetchUsage =
    "  varnel-comets fetch [--url URL] [--strict | --elements-only] [--allow-empty]\n"
    "                      [--force] [CRITERIA] OUTPUT\n"
    "      Download the element list from the Minor Planet Center (or URL) and write\n"
    "      its comets, or those that meet the CRITERIA, as a Varnel comet file. A\n"
    "      download that is no element list (a web page, an empty one) is refused.\n"
    "      --url URL        download from URL instead\n"
    "      --strict         write nothing when a value is not a number\n"
    "      --elements-only  save the downloaded list itself instead\n"
    "      --allow-empty    write a file of no comet when none meets the CRITERIA\n"
    "      --force          replace an OUTPUT that is an element list (with\n"
    "                       --elements-only: one that is a comet file)\n";
// Backslashes meant for the reader are doubled: "\\t" prints as \t, and "\\\\" as two backslashes.
// The \xc2\xb2 near the end is the UTF-8 form of a superscript two. A hex escape takes in as many
// hex digits as follow it, so the character after \xb2 must not be one; here it is a semicolon.
// --until and --every stand inside the brackets of --ephemeris because spanFromOptions refuses a
// span without it. The 10000 moments are plain text and have to be kept equal to SpanMoments::most
// by hand.
constexpr std::string_view listUsage =
    "  varnel-comets list [--format table|tsv|csv|json] [--as comets|elements]\n"
    "                     [--ephemeris [--until MOMENT --every STEP]] [--observe]\n"
    "                     [--sort HEADING [--reverse]] [--columns HEADING,...]\n"
    "                     [--local-time] [CRITERIA] FILE\n"
    "      Print the comets of a Varnel comet file or of an element list, or those\n"
    "      that meet the CRITERIA; a comet of an element list by its whole name\n"
    "      (columns 1 to 47 of its line, of which a comet file keeps 20). In tsv a\n"
    "      tab, carriage return, line feed or backslash in a field is written as\n"
    "      \\t, \\r, \\n or \\\\; in the table other control characters are shown as\n"
    "      \\x1b and the like. In json the cells are numbers where they read as\n"
    "      numbers, null where they do not.\n"
    "      --format table|tsv|csv|json  how to print them (table unless given)\n"
    "      --as comets|elements         read FILE as this kind, not as recognised\n"
    "      --ephemeris                  add where each comet is at the moment of\n"
    "                                   --on: Sun and Earth distance (AU),\n"
    "                                   elongation, right ascension and declination\n"
    "                                   (J2000, degrees; the table shows hours and\n"
    "                                   degrees with minutes and seconds) and\n"
    "                                   estimated magnitude; with --place also\n"
    "                                   the altitude and azimuth there\n"
    "      --until YYYY-MM-DD[THH:MM[:SS]]\n"
    "                                   with --ephemeris: every comet at each\n"
    "                                   moment from --on to this one, comet by\n"
    "                                   comet, a first column \"Moment\" before\n"
    "                                   its own; the criteria judge at --on\n"
    "      --every STEP                 the time between those moments: a whole\n"
    "                                   number of minutes, hours or days (30m, 6h,\n"
    "                                   1d, 7d); at most 10000 moments\n"
    "      --observe                    add, from --place, each comet's best moment\n"
    "                                   in the nights: the night, the time (UT),\n"
    "                                   altitude, azimuth, seen magnitude, dark\n"
    "                                   minutes up, the Moon's illuminated\n"
    "                                   fraction, altitude and distance, and under\n"
    "                                   --sky, --extinction and --instrument the\n"
    "                                   sky brightness, limiting magnitude and\n"
    "                                   margin there; empty for a comet never up\n"
    "                                   in darkness\n"
    "      --sort HEADING               order by the column of that heading,\n"
    "                                   numbers as numbers, empty cells last\n"
    "      --reverse                    the other way round\n"
    "      --columns HEADING,HEADING,...  print only these columns, in this order,\n"
    "                                   named by their headings in any case\n"
    "      --local-time                 Best time and Moment in the system's time\n"
    "                                   zone, with the offset from UT of each\n"
    "                                   (2027-01-04T22:15+01:00)\n"
    "      The columns' units: Day, Best time and Moment in UT (local with\n"
    "      --local-time); Perihelion (q), Sun\n"
    "      distance and Earth distance in AU; Inclination, Longitude (of the\n"
    "      ascending node), Arg Peri, Elongation, Right ascension and Declination\n"
    "      (J2000), Altitude, Best altitude, Moon altitude and Moon distance (from\n"
    "      the comet) in degrees; Azimuth and Best azimuth in degrees from north\n"
    "      through east (90 east, 180 south, 270 west); Magnitude (H), Slope,\n"
    "      Estimated magnitude, Seen magnitude, Limiting magnitude and Margin in\n"
    "      magnitudes; Sky brightness in mag/arcsec\xc2\xb2; Dark minutes up in\n"
    "      minutes; Moon illuminated a fraction from 0 to 1; Eccentricity has none.\n";
// --place has no brackets, unlike in the criteria, because runPlan refuses a line without it. The
// formats have to agree with those runPlan takes, where ics is handled apart from the listing's
// own, and the remark on --local-time matches its refusal there. Options such as --night, --sky
// and --reserve are only named in the synopsis: their ranges and defaults are in criteriaUsage,
// which usageOf puts after any command's part.
constexpr std::string_view planUsage =
    "  varnel-comets plan --place LAT,LON[,HEIGHT] [--night YYYY-MM-DD] [--nights N]\n"
    "                     [--min-altitude DEG] [--sky SQM] [--extinction K]\n"
    "                     [--instrument eye|MxD] [--reserve MAG]\n"
    "                     [--format table|tsv|csv|json|ics] [--as comets|elements]\n"
    "                     [--columns HEADING,...] [--local-time] [CRITERIA] FILE\n"
    "      Plan the coming nights: one row for each comet (of those that meet the\n"
    "      CRITERIA) and night with a minute at which it is detectable from\n"
    "      --place, ordered by night, then best time, then list order: the night,\n"
    "      the name, From and Until (its first and last detectable minute), the\n"
    "      detectable minutes, the best time (the largest margin) and there the\n"
    "      altitude, azimuth, seen magnitude, sky brightness, limiting magnitude,\n"
    "      margin, and the Moon's illuminated fraction and distance. Times are UT,\n"
    "      YYYY-MM-DDTHH:MMZ (local with --local-time). A point-source model:\n"
    "      the list carries no coma size, which --reserve stands in for.\n"
    "      --format table|tsv|csv|json|ics  how to print them (table unless given);\n"
    "                                       ics: an iCalendar file, one event a row\n"
    "      --as comets|elements             read FILE as this kind, not as recognised\n"
    "      --columns HEADING,HEADING,...    print only these columns, in this order\n"
    "      --local-time                     From, Until and Best time in the system's\n"
    "                                       time zone, with the offset from UT of\n"
    "                                       each (not in ics, whose times are UT)\n";
// Kept apart from the commands because the four of them take CRITERIA; usageOf adds it once,
// however many commands it prints. The ranges and defaults are typed in as text, so a limit
// changed in the code that reads an option has to be changed here too. Some entries choose no
// comet themselves: --sky, --extinction, --instrument and --reserve set how others judge, and
// observingNeeds lists which. For --reserve at 1.0, where the faintest star seen is of magnitude
// 6.2, a comet of 5.0 is 1.2 brighter and passes, while one of 5.5 is only 0.7 brighter and does
// not.
constexpr std::string_view criteriaUsage =
    "CRITERIA choose the comets that meet every one given:\n"
    "  --name TEXT                   the name holds TEXT, whatever the case (an\n"
    "                                element list's whole name, columns 1 to 47)\n"
    "  --perihelion-from YYYY-MM-DD  perihelion on that day or later\n"
    "  --perihelion-to YYYY-MM-DD    perihelion on that day or earlier\n"
    "  --max-q AU                    perihelion distance at most AU\n"
    "  --max-absolute-magnitude MAG  absolute magnitude (Magnitude) at most MAG\n"
    "  --brighter-than MAG           estimated magnitude at the moment at most MAG\n"
    "  --min-elongation DEG          at least DEG degrees from the Sun at the moment\n"
    "  --same-comets-as COMETFILE    one of the comets of that file, known by its\n"
    "                                designation (C/1995 O1, 2P), so renamed\n"
    "                                comets count\n"
    "  --on YYYY-MM-DD[THH:MM[:SS]]  the moment, from 1900 to 2100, in UT unless\n"
    "                                the time ends in an offset (+01:00); 0 h when\n"
    "                                no time is given, now without --on\n"
    "  --place LAT,LON[,HEIGHT]      observe from there: degrees north and east,\n"
    "                                metres (48.14,11.58,520), with decimal points;\n"
    "                                the place used heads the table\n"
    "  --night YYYY-MM-DD            the first night, named by its evening; unless\n"
    "                                given, the rest of tonight from the current\n"
    "                                minute (the night in progress or the coming one)\n"
    "  --nights N                    that many nights, 1 to 366 (1 unless given)\n"
    "  --sun-below DEG               dark while the Sun is lower, -18 to 0 (-12)\n"
    "  --min-altitude DEG            up from that altitude, 0 to 89 (10)\n"
    "  --visible                     up in darkness in the nights, from --place\n"
    "  --seen-brighter-than MAG      at its best moment at most MAG, seen through\n"
    "                                the air from --place\n"
    "  --brightest N                 after the other criteria, the N that look\n"
    "                                brightest: from --place at their best moments,\n"
    "                                else by estimated magnitude at the moment\n"
    "  --detectable                  detectable from --place at some minute of the\n"
    "                                nights: the comet up, the Sun's centre below\n"
    "                                -0.9 degrees and brighter than the faintest\n"
    "                                star seen there, against twilight, moonlight\n"
    "                                and the site's sky, by the reserve\n"
    "  --sky SQM                     the site's moonless night sky at the zenith,\n"
    "                                16 to 22.5 mag/arcsec2 (21.0): about 18 in a\n"
    "                                city, 19.5 in a suburb, 21.5 in the country\n"
    "  --extinction K                the air's extinction, 0.05 to 1 magnitudes per\n"
    "                                airmass (0.28), for the seen magnitude too\n"
    "  --instrument eye|MxD          the eye (unless given), or binoculars or a\n"
    "                                telescope of magnification M (1 to 1000) and\n"
    "                                aperture D (5 to 2000 mm), such as 10x50\n"
    "  --reserve MAG                 how much brighter than the faintest star a\n"
    "                                comet must be, -2 to 5 (1.0): its light is\n"
    "                                spread over its coma, and the list carries\n"
    "                                no coma size\n";
// Goes only into the help of the whole program: usageOf leaves it out when a command is named,
// since these lines are about the program's own options and how to reach a command's help.
constexpr std::string_view generalUsage =
    "  varnel-comets COMMAND -h | --help\n"
    "      Print the help of one command.\n"
    "  varnel-comets -h | --help\n"
    "  varnel-comets -V | --version\n";
// Closes the text in each case, because the four commands all read or write files named this way.
// The names ELEMENT_LIST, FILE and OUTPUT are those of the synopses above, so renaming one there
// means renaming it here.
constexpr std::string_view usageNotes =
    "An ELEMENT_LIST or FILE given as - is read from standard input (at most 64 MiB),\n"
    "an OUTPUT given as - is written to standard output.\n"
    "-- ends the options: what follows is a file, even when it begins with -.\n";

}  // namespace

// An empty `command` asks for the whole help, a name for that command's part. A name that matches
// none is not reported: the result is then the heading, the criteria and the notes without a
// synopsis, so a caller that wants to refuse an unknown command has to do so itself.
std::string usageOf(std::string_view command) {
    // The order here is the order in the full help. A new command needs its pair in this table, or
    // its usage is printed neither by name nor in the full help. The pairs hold views of constants
    // that last as long as the program, so building the table copies no text.
    const std::pair<std::string_view, std::string_view> usages[] = {
        {"convert", convertUsage}, {"fetch", fetchUsage}, {"list", listUsage}, {"plan", planUsage}};
    std::string text = "Usage:\n";
    for (const auto& [name, usage] : usages) {
        // The whole name has to match, case included: "list" takes listUsage alone, while "li" or
        // "List" takes nothing. The empty name lets each entry through.
        if (command.empty() || name == command) {
            text += usage;
        }
    }
    // Comes after the loop so that the general forms follow the last command's part, still under
    // the "Usage:" heading and before the criteria.
    if (command.empty()) {
        text += generalUsage;
    }
    // Added without a condition, since each of the four synopses refers to CRITERIA and would
    // leave it unexplained otherwise.
    text += criteriaUsage;
    text += usageNotes;
    // Already ends in a line feed, the last character of usageNotes, so printing it needs no
    // other.
    return text;
}

// The {} is an empty command name, which makes usageOf give all commands and the general forms.
// The two line feeds leave a blank line between the program's description and "Usage:".
std::string programHelp() {
    return "varnel-comets: prepares comets for the Varnel handheld planetarium.\n\n" + usageOf({});
}

}  // namespace varnel
