// The sample game's content is registered here.
