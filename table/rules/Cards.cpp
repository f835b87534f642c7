// Card values and the deal (filled in by the rules work).
namespace vantile::rules {}
