namespace content { void Placeholder() {} }
