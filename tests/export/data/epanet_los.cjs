// Solves an EPANET input file with EPANET 2.2 itself (the epanet-js build of
// the toolkit) and prints one line per node and link:
//   node ID PRESSURE HEAD        link ID FLOW HEADLOSS
// The module is looked for in $VARNHOLT_EPANET_JS, else where
// scripts/setup-debian.sh installs it.
const fs = require("fs");
const modul = process.env.VARNHOLT_EPANET_JS || "/opt/varnholt-epanet/node_modules/epanet-js";
const { Project, Workspace, NodeProperty, LinkProperty, CountType } = require(modul);

(async () => {
  const ws = new Workspace();
  await ws.loadModule();
  const p = new Project(ws);
  ws.writeFile("nett.inp", fs.readFileSync(process.argv[2]));
  p.open("nett.inp", "nett.rpt", "nett.out");
  p.solveH();
  for (let i = 1; i <= p.getCount(CountType.NodeCount); i++)
    console.log("node", p.getNodeId(i), p.getNodeValue(i, NodeProperty.Pressure), p.getNodeValue(i, NodeProperty.Head));
  for (let i = 1; i <= p.getCount(CountType.LinkCount); i++)
    console.log("link", p.getLinkId(i), p.getLinkValue(i, LinkProperty.Flow), p.getLinkValue(i, LinkProperty.Headloss));
  p.close();
})().catch((e) => {
  console.error(String(e));
  process.exit(1);
});
