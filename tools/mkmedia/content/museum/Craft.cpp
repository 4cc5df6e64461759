// The spacecraft table. Every figure stands beside the published summary it was taken from; what no
// summary at hand confirmed is left out. Launch dates are the missions' own, as the summaries give them.
#include "content/museum/Craft.h"

namespace mkmedia::museum {
namespace {

// The summaries, named once.
constexpr const char* kNssdcM9 =
    "NASA NSSDCA, Mariner 9 spacecraft specifications (nssdc.gsfc.nasa.gov/planetary/mars/m9spec.html)";
constexpr const char* kSse = "NASA Solar System Exploration mission profile";
constexpr const char* kSp4012 = "NASA SP-4012, NASA Historical Data Book vol. III (history.nasa.gov/SP-4012)";
constexpr const char* kNssdcPvBus = "NASA NSSDCA, Pioneer Venus Probe Bus 1978-078A";
constexpr const char* kNssdcPvLarge = "NASA NSSDCA, Pioneer Venus Large Probe 1978-078D";
constexpr const char* kSciencePvo = "NASA Science, Pioneer Venus Orbiter mission page (science.nasa.gov)";
constexpr const char* kSpaseV2 = "NSSDCA description in the CDPP SPASE record of Voyager 2";
constexpr const char* kJplUlysses = "JPL Ulysses spacecraft page (ulysses.jpl.nasa.gov/spacecraft)";
constexpr const char* kJplStardust = "JPL Stardust comet missions page (stardust.jpl.nasa.gov/comets)";
constexpr const char* kJplMariner10 = "JPL mission calendar, Mariner 10 (jpl.nasa.gov/calendar/mariner10.html)";
constexpr const char* kJplHistory = "JPL history pages (jpl.nasa.gov/history)";
constexpr const char* kNasmPioneer10 = "National Air and Space Museum, Milestones of Flight, Pioneer 10";
constexpr const char* kMolaViking =
    "NASA GSFC MOLA pages, Viking 1 - Chryse Planitia (mola.gsfc.nasa.gov/viking1.html)";
constexpr const char* kIfUfrgsVenera = "NSSDCA summary as mirrored by UFRGS (if.ufrgs.br/ast/solar), Venera 7";
constexpr const char* kPdsVega = "NASA PDS, Vega mission catalogue (pds.nasa.gov, vega_5001/mission.cat)";
constexpr const char* kHalGiotto = "HAL-INSU, Giotto Spacecraft (hal-insu.archives-ouvertes.fr/insu-01161461)";
constexpr const char* kNssdcApollo11 = "NASA NSSDCA, Apollo 11 Lunar Module summary";
constexpr const char* kMariner4Desc =
    "NSSDCA Mariner 4 description (spacecraft and subsystems), as quoted in public summaries";

std::vector<Craft> MakeCrafts() {
  std::vector<Craft> v;
  v.push_back(
      {1,
       "Mariner 4",
       "MARINER4",
       {"Mariner 4 was launched on 28 November 1964.", kMariner4Desc},
       {{"Its octagonal magnesium frame was 127 cm across a diagonal and 45.7 cm high.", kMariner4Desc},
        {"Four solar panels spanned 6.88 m from end to end, solar pressure vanes included.", kMariner4Desc},
        {"The high-gain antenna was 116.8 cm across; the overall height was 2.89 m.", kMariner4Desc},
        {"Its launch mass was 260.8 kg.", "Wikimili, Mariner 4"}},
       {{"It flew past Mars on 14 and 15 July 1965.", "Wikimili, Mariner 4"}},
       {{"Mariner 4 returned the first close pictures of the Martian surface: a cratered world.", kMariner4Desc}},
       {{"TV CAMERA", "pictures of the surface of Mars during the flyby."},
        {"MAGNETOMETER", "the magnetic field between the planets and near Mars."},
        {"COSMIC DUST DETECTOR", "the grains of dust that struck the spacecraft on its way."}},
       {"THE SPACECRAFT", "INSTRUMENTS", "SOLAR PANELS"},
       "The four solar panels carried the cells that powered the spacecraft on its way to Mars.",
       {"LAUNCH: THE PANELS FOLDED UNDER THE SHROUD", "THE FOUR SOLAR PANELS SWING OUT", "THE PANELS LOCK IN PLACE",
        "THE SOLAR VANES OPEN AT THE TIPS", "THE LOW-GAIN MAST STANDS UP", "THE HIGH-GAIN ANTENNA TURNS TO EARTH",
        "CRUISE TO MARS"},
       true});
  v.push_back({2,
               "Pioneer Venus Orbiter",
               "PIONVEN",
               {"The Orbiter was launched on 20 May 1978, the Multiprobe on 8 August 1978.", kSp4012},
               {{"The Orbiter was a cylinder 2.5 m in diameter and 1.2 m high (4.5 m with its antenna mast).", kSp4012},
                {"It weighed 582 kg at launch; its solar array gave 312 W.", kSp4012},
                {"The Multiprobe bus was a 2.5 m cylinder; the whole unit stood 2.9 m high.", kNssdcPvBus}},
               {{"The Orbiter went into orbit around Venus on 4 December 1978.", kSp4012},
                {"The four probes entered the atmosphere of Venus on 9 December 1978.", kNssdcPvBus}},
               {{"From its 24-hour orbit the Orbiter mapped the clouds, the ionosphere and, by radar, the surface.",
                 kSciencePvo}},
               {{"RADAR MAPPER", "the height of the surface of Venus beneath the clouds."},
                {"CLOUD PHOTOPOLARIMETER", "the clouds and the haze above them, in pictures."},
                {"MAGNETOMETER", "the magnetic field where the solar wind meets the planet, from the end of a boom."}},
               {"THE ORBITER", "INSTRUMENTS", "THE MULTIPROBE"},
               "The Multiprobe carried one large and three small probes into the atmosphere of Venus.",
               {"LAUNCH: THE MAGNETOMETER BOOM STOWED", "THE BOOM SWINGS OUT", "THE BOOM LOCKS",
                "THE ANTENNA MAST RISES", "THE DISH IS DESPUN TOWARD EARTH", "READY FOR VENUS ORBIT"},
               true});
  v.push_back({3,
               "Mariner 9",
               "MARINER9",
               {"Mariner 9 was launched on 30 May 1971.", kNssdcM9},
               {{"It weighed 997.9 kg at launch.", kNssdcM9},
                {"Its 14 742 solar cells gave 500 W at Mars.", kNssdcM9},
                {"It stood 2.28 m high and spanned 6.89 m with its panels extended.", kNssdcM9}},
               {{"It arrived at Mars on 14 November 1971, the first spacecraft to orbit another planet.", kNssdcM9}},
               {{"The mission returned 7,329 images of Mars and mapped the planet once a dust storm had settled.",
                 "Wikipedia, Mariner 9"}},
               {{"IMAGING SYSTEM", "wide- and narrow-angle pictures of the whole planet."},
                {"ULTRAVIOLET SPECTROMETER", "the gases of the upper atmosphere of Mars."},
                {"INFRARED RADIOMETER", "the temperature of the surface, by day and by night."}},
               {"THE SPACECRAFT", "SCAN PLATFORM", "SOLAR PANELS"},
               "Four solar panels powered the orbiter and charged its battery.",
               {"THE SCAN PLATFORM", "THE WIDE-ANGLE CAMERA", "THE NARROW-ANGLE CAMERA", "THE ULTRAVIOLET SPECTROMETER",
                "THE INFRARED RADIOMETER", "THE INFRARED SPECTROMETER", "THE HIGH-GAIN ANTENNA"},
               false});
  v.push_back({4,
               "Voyager 2",
               "VOYAGER",
               {"Voyager 2 was launched on 20 August 1977 by a Titan IIIE-Centaur rocket.", kSpaseV2},
               {{"Its ten-sided bus was 47 cm high and 1.78 m across from flat to flat.", kSpaseV2},
                {"A 3.66 m high-gain antenna sat on top of the bus.", kSpaseV2},
                {"The science boom reached out 2.5 m; the magnetometer boom 13 m on the other side.", kSpaseV2}},
               {{"Jupiter on 9 July 1979, Saturn on 25 August 1981, Uranus on 24 January 1986 and Neptune on 25 "
                 "August 1989.",
                 "Wikipedia, Voyager 2 (revision 744576547)"}},
               {{"Voyager 2 is the only spacecraft to have visited Uranus and Neptune.", kSpaseV2}},
               {{"IMAGING CAMERAS", "narrow- and wide-angle pictures from the scan platform."},
                {"INFRARED SPECTROMETER", "the heat and the gases of the planets and their moons."},
                {"MAGNETOMETERS", "the magnetic fields, far from the spacecraft on their long boom."}},
               {"THE SPACECRAFT", "SCIENCE BOOM", "POWER BOOM"},
               "Three radioisotope thermoelectric generators on their own boom gave the spacecraft its power.",
               {"LAUNCH: THE BOOMS STOWED", "THE POWER BOOM SWINGS OUT", "THE SCIENCE BOOM UNFOLDS",
                "THE MAGNETOMETER BOOM EXTENDS", "THE SCAN PLATFORM UNLOCKS", "ON COURSE FOR JUPITER"},
               true});
  v.push_back(
      {5,
       "Galileo",
       "GALILEO",
       {"Galileo was launched on 18 October 1989 from the Space Shuttle Atlantis.", kJplHistory},
       {},
       {{"It arrived at Jupiter in December 1995; its probe entered the atmosphere on 7 December 1995.", kJplHistory}},
       {{"Galileo flew past the asteroids Gaspra and Ida on the way, the first spacecraft to visit an asteroid.",
         kJplHistory}},
       {{"ATMOSPHERIC PROBE", "the air of Jupiter, on its way down under a parachute."},
        {"SOLID-STATE IMAGER", "pictures of Jupiter and its moons."}},
       {"THE ORBITER", "INSTRUMENTS", "HIGH-GAIN ANTENNA"},
       "The umbrella-like high-gain antenna did not open fully; the mission worked through the small one.",
       {},
       false});
  v.push_back({6,
               "Magellan",
               "MAGELLAN",
               {"Magellan was launched on 4 May 1989 from the Space Shuttle Atlantis.", kSse},
               {},
               {{"It went into orbit around Venus on 10 August 1990.", kSse}},
               {{"Its radar mapped nearly the whole surface of Venus through the clouds.", kSse}},
               {{"SYNTHETIC APERTURE RADAR", "pictures of the surface through the clouds."},
                {"ALTIMETER", "the height of the ground beneath the spacecraft."}},
               {"THE SPACECRAFT", "RADAR", "SOLAR PANELS"},
               "Two square solar panels powered the spacecraft in orbit around Venus.",
               {},
               false});
  v.push_back(
      {7,
       "Ulysses",
       "ULYSSES",
       {"Ulysses was launched on 6 October 1990 from the Space Shuttle Discovery.", kJplUlysses},
       {{"It had a mass of about 370 kg at launch.", kJplUlysses},
        {"Its Earth-pointing high-gain antenna was 1.65 m across; a 5.6 m boom carried instruments.", kJplUlysses}},
       {{"Jupiter sent it out of the plane of the planets in February 1992.", kJplUlysses}},
       {{"Ulysses was the first spacecraft to pass over the poles of the Sun.", kJplUlysses}},
       {{"MAGNETOMETERS", "the Sun's magnetic field at every latitude, from the radial boom."},
        {"RADIO WAVE ANTENNAS", "radio and plasma waves, on long wire booms."}},
       {"THE SPACECRAFT", "INSTRUMENT BOOM", "HIGH-GAIN ANTENNA"},
       "The high-gain antenna always pointed to Earth while the spacecraft spun.",
       {},
       false});
  v.push_back(
      {8,
       "Venera 7",
       "VENERA7",
       {"Venera 7 was launched on 17 August 1970.", kIfUfrgsVenera},
       {{"Its dry mass in flight was 1180 kg.", kIfUfrgsVenera}},
       {{"It entered the atmosphere of Venus on 15 December 1970.", kIfUfrgsVenera}},
       {{"Its capsule was the first man-made object to return data after landing on another planet.", kIfUfrgsVenera},
        {"The only reading from the surface was its temperature: about 475 °C.", "Liquisearch, Venera 7"}},
       {{"THERMOMETER", "the temperature of the air on the way down, and at the surface."},
        {"PARACHUTE", "the slow descent of the capsule through the dense air."}},
       {"THE SPACECRAFT", "LANDING CAPSULE", "SOLAR PANELS"},
       "The carrier's solar panels powered the flight to Venus; the capsule went on alone.",
       {},
       false});
  v.push_back(
      {9,
       "Viking 1",
       "VIKING1",
       {"Viking 1 was launched on 20 August 1975.", kMolaViking},
       {},
       {{"The lander touched down in Chryse Planitia on 20 July 1976.", kMolaViking}},
       {{"The orbiter worked until 25 July 1978; the lander sent its last message on 11 November 1982.", kMolaViking}},
       {{"LANDER CAMERAS", "the first pictures taken on the surface of Mars."},
        {"BIOLOGY EXPERIMENTS", "signs of life in the soil."},
        {"SAMPLE ARM", "scoops of soil for the experiments."}},
       {"THE ORBITER", "THE LANDER", "SOLAR PANELS"},
       "The orbiter's solar panels powered it while it relayed the lander's messages.",
       {},
       false});
  v.push_back(
      {10,
       "Mars Pathfinder",
       "PATHFIND",
       {"Mars Pathfinder was launched on 4 December 1996.", kJplHistory},
       {},
       {{"It landed on Mars on 4 July 1997.", kJplHistory}},
       {{"It returned more than 16,500 pictures from the lander and 550 from the rover Sojourner.", kJplHistory}},
       {{"SOJOURNER ROVER", "the rocks near the lander, close up."},
        {"LANDER CAMERA", "panoramas of the landing site."}},
       {"THE LANDER", "THE ROVER", "PETALS"},
       "Three solar petals opened after landing and powered the lander.",
       {},
       false});
  v.push_back({11,
               "Spirit",
               "SPIRIT",
               {"Spirit was launched on 10 June 2003 by a Delta 2 rocket.", "Spaceflight Now, 3 January 2014"},
               {},
               {{"It landed in Gusev Crater on 4 January 2004.", "Spaceflight Now, 3 January 2014"}},
               {{"NASA last heard from Spirit on 22 March 2010.", "Spaceflight Now, 3 January 2014"}},
               {{"PANORAMIC CAMERA", "pictures of the landscape, in colour."},
                {"ROBOT ARM", "a microscope and a grinder for rocks."}},
               {"THE ROVER", "INSTRUMENTS", "SOLAR ARRAY"},
               "The solar array on the deck powered the rover.",
               {},
               false});
  v.push_back(
      {12,
       "Apollo 11",
       "APOLLO11",
       {"Apollo 11 was launched on 16 July 1969 by a Saturn V.", kNssdcApollo11},
       {},
       {{"The lunar module landed on 20 July 1969 in the Sea of Tranquility.", kNssdcApollo11}},
       {{"The lunar module lifted off again on 21 July after 21 hours and 36 minutes on the Moon.", kNssdcApollo11}},
       {{"SEISMOMETER", "the shaking of the Moon, left behind on the surface."},
        {"LASER REFLECTOR", "the distance to the Moon, from laser pulses sent from Earth."}},
       {"LUNAR MODULE", "EXPERIMENTS", "DESCENT STAGE"},
       "The descent stage stayed on the Moon and served as the launch pad of the ascent stage.",
       {},
       false});
  v.push_back(
      {13,
       "Giotto",
       "GIOTTO",
       {"Giotto was launched on 2 July 1985 by an Ariane 1 rocket.", kHalGiotto},
       {{"It had a mass of 960 kg.", kJplStardust}, {"Its 5,032 solar cells gave 190 W at the comet.", kJplStardust}},
       {{"It passed within 600 km of the nucleus of Halley's Comet on 14 March 1986.", kHalGiotto}},
       {{"It flew by comet Grigg-Skjellerup on 10 July 1992.", kHalGiotto}},
       {{"MULTICOLOUR CAMERA", "the first close pictures of a comet's nucleus."},
        {"MASS SPECTROMETERS", "the gas, ions and dust of the comet's coma."}},
       {"THE SPACECRAFT", "INSTRUMENTS", "DUST SHIELD"},
       "A shield at the front protected the spacecraft from the comet's dust.",
       {},
       false});
  v.push_back({14,
               "Vega 1",
               "VEGA1",
               {"Vega 1 was launched on 15 December 1984 by a Proton rocket.", kPdsVega},
               {{"The spacecraft had a mass of 4920 kg.", kJplStardust}},
               {{"It delivered its lander and balloon to Venus on 11 June 1985 and met Halley's Comet on 6 March "
                 "1986.",
                 kPdsVega}},
               {{"Its balloon floated near the cloud tops of Venus for about two days.", kPdsVega}},
               {{"TV SYSTEM", "pictures of the nucleus of Halley's Comet."},
                {"DUST DETECTORS", "the dust of the comet's coma."}},
               {"THE SPACECRAFT", "INSTRUMENTS", "SOLAR PANELS"},
               "Two large solar panels powered the spacecraft.",
               {},
               false});
  v.push_back(
      {15,
       "Luna 9",
       "LUNA9",
       {"Luna 9 was launched on 31 January 1966.", "geoastro.de and earlyspace summaries of Luna 9"},
       {},
       {{"It landed in the Ocean of Storms on 3 February 1966.", "geoastro.de and earlyspace summaries of Luna 9"}},
       {{"It was the first spacecraft to make a soft landing on the Moon, and sent panoramas of its surface.",
         "geoastro.de and earlyspace summaries of Luna 9"}},
       {{"TELEVISION CAMERA", "panoramas of the surface around the capsule."},
        {"RADIATION DETECTOR", "the radiation at the surface of the Moon."}},
       {"THE SPACECRAFT", "LANDING CAPSULE", "PETALS"},
       "Four petals opened to set the capsule upright and served as its antennas' base.",
       {},
       false});
  v.push_back({16,
               "Mariner 10",
               "MARINR10",
               {"Mariner 10 was launched on 3 November 1973 by an Atlas-Centaur.", kJplMariner10},
               {{"Its mass was 502.9 kg.", kJplMariner10}},
               {{"Venus on 5 February 1974 (5,768 km); Mercury on 29 March 1974 (703 km), 21 September 1974 (48,069 "
                 "km) and 16 March 1975 (327 km).",
                 kJplMariner10}},
               {{"It was the first spacecraft to use one planet's gravity to reach another.", kJplMariner10}},
               {{"TV SYSTEM", "pictures of Venus and Mercury."}, {"MAGNETOMETERS", "the magnetic field of Mercury."}},
               {"THE SPACECRAFT", "INSTRUMENTS", "SOLAR PANELS"},
               "Two solar panels powered the spacecraft close to the Sun.",
               {},
               false});
  v.push_back({17,
               "Pioneer 10",
               "PIONER10",
               {"Pioneer 10 was launched on 2 March 1972 (3 March UTC) by an Atlas-Centaur.", kSp4012},
               {{"It weighed 258 kg.", kSp4012},
                {"It was 2.9 m high; its dish antenna was 2.7 m across.", kNasmPioneer10},
                {"Four radioisotope generators and a battery gave its power.", kSp4012}},
               {{"It passed Jupiter on 3 December 1973.", kSp4012}},
               {{"It crossed the asteroid belt and sent the first close pictures of Jupiter.", kSp4012}},
               {{"IMAGING PHOTOPOLARIMETER", "pictures of Jupiter as the spacecraft spun."},
                {"MAGNETOMETER", "the magnetic field of Jupiter."}},
               {"THE SPACECRAFT", "INSTRUMENTS", "POWER BOOMS"},
               "The radioisotope generators sat at the end of two booms, away from the instruments.",
               {},
               false});
  return v;
}

}  // namespace

const std::vector<Craft>& Crafts() {
  static const std::vector<Craft> crafts = MakeCrafts();
  return crafts;
}

const Craft& Multiprobe() {
  static const Craft probe{2,
                           "Pioneer Venus Multiprobe",
                           "PIONVEN",
                           {"The Multiprobe was launched on 8 August 1978.", kSp4012},
                           {{"The bus had a mass of 875 kg at launch, 585 kg of it the four probes.", kNssdcPvBus},
                            {"The large probe was 1.5 m across and weighed 315 kg.", kNssdcPvLarge}},
                           {{"The probes entered the atmosphere on 9 December 1978.", kNssdcPvBus}},
                           {},
                           {{"LARGE PROBE", "the clouds and the air down to the surface."},
                            {"SMALL PROBES", "the air at three other places."}},
                           {"THE MULTIPROBE", "PROBES", "BUS"},
                           "",
                           {"THE BUS AND ITS FOUR PROBES", "THE LARGE PROBE", "THE NORTH PROBE", "THE DAY PROBE",
                            "THE NIGHT PROBE", "THE BUS ANTENNAS", "THE BUS ENTERS THE ATMOSPHERE"},
                           false};
  return probe;
}

}  // namespace mkmedia::museum
